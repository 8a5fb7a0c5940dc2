#include "evaluation/name_insights.h"

#include "knowledge/glosses.h"
#include "knowledge/lexicon.h"
#include "knowledge/name_insight_texts.h"
#include "knowledge/poetry_sources.h"
#include "knowledge/popularity.h"
#include "knowledge/radicals.h"
#include "platform/calendar.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

// Pieces of a text: a lead byte with its partner is one character, any
// other byte a piece of its own.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t width = (byte >= 0x81 && byte <= 0xFE && i + 1 < text.size()) ? 2 : 1;
    pieces.push_back(text.substr(i, width));
    i += width;
  }
  return pieces;
}

std::string_view Text(std::string_view key) { return NameInsightText(key); }

std::string OrUnknown(const std::string& text) { return text.empty() ? std::string(Text("unknown")) : text; }

std::string_view MatchText(HomophoneMatch match) {
  switch (match) {
    case HomophoneMatch::Toned: return Text("toned");
    case HomophoneMatch::Toneless: return Text("toneless");
    case HomophoneMatch::Accent: return Text("accent");
    case HomophoneMatch::None: break;
  }
  return {};
}

template <typename Items, typename Format>
std::string Joined(const Items& items, std::string_view separator, Format&& format) {
  std::string out;
  for (const auto& item : items) {
    if (!out.empty()) out += separator;
    out += format(item);
  }
  return out;
}

std::string BandText(PopularityBand band) {
  return band == PopularityBand::Unknown ? std::string() : std::string(PopularityBandText(band));
}

}  // namespace

NameInsightRecord NameInsights(std::string_view family, std::string_view given, bool male) {
  NameInsightRecord record;
  record.syllables = FamilyNameSyllables(family);
  record.familyCount = record.syllables.size();
  const std::vector<std::string_view> givenPieces = Pieces(given);
  record.given.reserve(givenPieces.size());
  // Read in context: a word of the given name takes the word's reading.
  std::vector<SyllableCode> codes(givenPieces.size());
  ReadGivenCharacters(givenPieces.data(), givenPieces.size(), codes.data());
  for (size_t i = 0; i < givenPieces.size(); ++i) {
    const std::string_view piece = givenPieces[i];
    const Syllable syllable = SyllableOf(codes[i]);
    CharacterInsight character;
    character.character = std::string(piece);
    character.reading = SyllableText(syllable);
    character.gloss = std::string(LookUpGloss(piece));
    character.englishGloss = std::string(LookUpEnglishGloss(piece));
    character.popularity = BandText(LookUpCharacterPopularity(piece, male));
    record.given.push_back(std::move(character));
    record.syllables.push_back(syllable);
  }
  record.readings.reserve(record.syllables.size());
  for (const Syllable& s : record.syllables) record.readings.push_back(OrUnknown(SyllableText(s)));
  record.tones = TonePattern(record.syllables);
  record.sound = CheckNameSound(record.syllables, record.familyCount);
  std::vector<std::string> characters;
  for (std::string_view piece : Pieces(family)) characters.emplace_back(piece);
  for (const CharacterInsight& c : record.given) characters.push_back(c.character);
  record.homophones = FindHomophones(record.syllables, record.familyCount, characters);
  record.givenPopularity = BandText(EstimateGivenNamePopularity(given, male));
  // The bands stop at 2008; a name the recent reports list says so.
  if (const std::string recent = RecentNameText(LookUpRecentName(given, male), male); !recent.empty()) {
    if (!record.givenPopularity.empty()) record.givenPopularity += std::string(Text("list_separator"));
    record.givenPopularity += recent;
  }
  if (const auto source = LookUpPoetrySource(given)) {
    record.source = NameSource{std::string(source->line), std::string(source->title), std::string(source->author),
                               std::string(source->collection)};
    const int32_t id = FindPoetrySourceId(GbkCodeIndex(given.substr(0, 2)), GbkCodeIndex(given.substr(2, 2)));
    record.source->adjacent = PoetrySourceIsAdjacent(id);
    record.source->wordLike = PoetrySourceIsWordLike(id);
  }
  return record;
}

std::vector<ReportRun> NameInsightRuns(const NameInsightRecord& record) {
  constexpr auto red = ReportColour::Red;
  constexpr auto magenta = ReportColour::Magenta;
  constexpr auto blue = ReportColour::Blue;
  const std::string_view crlf = "\r\n";
  const std::string_view listSeparator = Text("list_separator");
  const std::string_view itemSeparator = Text("item_separator");
  const std::string_view colon = Text("colon");
  const auto row = [&](std::string_view label, const std::string& body) {
    return ReportRun{std::string(label) + body + std::string(crlf), blue};
  };

  std::vector<ReportRun> runs;
  runs.push_back({std::string(Text("heading")) + std::string(crlf), magenta});
  runs.push_back({std::string(Text("framing")) + std::string(crlf), red});
  runs.push_back(row(Text("readings"), Joined(record.readings, " ", [](const std::string& r) { return r; })));
  runs.push_back(row(Text("tones"), record.tones));

  std::string sound = Joined(record.sound, listSeparator, [](const SoundWarning& w) { return w.reason; });
  runs.push_back(row(Text("sound"), sound.empty() ? std::string(Text("sound_fine")) : sound));

  std::string homophones = Joined(record.homophones, listSeparator, [&](const HomophoneHit& hit) {
    return FillNameInsightText("sounds_like", hit.soundsLike, hit.reason) + std::string(MatchText(hit.match));
  });
  runs.push_back(row(Text("homophones"), homophones.empty() ? std::string(Text("homophones_none")) : homophones));

  runs.push_back(row(Text("glosses"), Joined(record.given, listSeparator, [&](const CharacterInsight& c) {
                       std::string text = c.character + std::string(colon) + OrUnknown(c.gloss);
                       if (!c.englishGloss.empty()) text += " (" + c.englishGloss + ")";
                       return text;
                     })));

  std::string popularity = Joined(record.given, itemSeparator, [&](const CharacterInsight& c) {
    return c.character + " " + OrUnknown(c.popularity);
  });
  std::string givenName;
  for (const CharacterInsight& c : record.given) givenName += c.character;
  popularity += std::string(listSeparator) + FillNameInsightText("given_name", givenName) + " " +
                OrUnknown(record.givenPopularity);
  runs.push_back(row(Text("popularity"), popularity));

  std::string source;
  if (record.source) {
    source = record.source->collection + FillNameInsightText("book", record.source->title) + record.source->author +
             std::string(colon) + record.source->line;
    // A line where the two characters only meet is shown, but not passed off as the name's origin.
    if (!record.source->adjacent)
      source += Text("source_apart");
    else if (!record.source->wordLike)
      source += Text("source_not_word");
  }
  if (source.empty() && record.sourceUnfit) source = Text("source_unfit");
  if (source.empty()) source = Text(record.given.size() == 2 ? "source_none" : "source_two_only");
  runs.push_back(row(Text("source"), source));
  if (!record.zodiacAnimal.empty()) {
    std::string sayings = Joined(record.zodiac, listSeparator, [&](const ZodiacNote& note) {
      return FillNameInsightText(note.favoured ? "zodiac_favoured" : "zodiac_avoided", note.character, note.form) +
             note.reason;
    });
    if (sayings.empty()) sayings = Text("zodiac_none");
    runs.push_back(
        row(FillNameInsightText("zodiac", record.zodiacAnimal), sayings + std::string(Text("zodiac_framing"))));
  }
  runs.back().text += crlf;
  return runs;
}

void AddZodiacSayings(NameInsightRecord& record, std::string_view animal) {
  record.zodiacAnimal = std::string(animal);
  record.zodiac.clear();
  if (animal.empty()) return;
  for (const CharacterInsight& c : record.given) {
    const ZodiacSaying saying = LookUpZodiacSaying(animal, c.character);
    if (saying.lean == ZodiacLean::None) continue;
    record.zodiac.push_back(
        {c.character, saying.lean == ZodiacLean::Favoured, std::string(saying.form), std::string(saying.reason)});
  }
}

std::optional<std::string> BirthRangeNotice(const BirthTime& birth) {
  if (InCalendarRange(CivilDateTime{birth.year, birth.month, birth.day, birth.hour})) return std::nullopt;
  return FillNameInsightText("birth_range", std::to_string(kCalendarFirstYear), std::to_string(kCalendarLastYear)) +
         "\r\n";
}

}  // namespace velmora
