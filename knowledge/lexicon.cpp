#include "knowledge/lexicon.h"

#include <unordered_map>
#include <vector>

#include "knowledge/lexicon_words.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kLexiconText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

constexpr uint32_t KeyOf(int first, int second) {
  return static_cast<uint32_t>(first) * static_cast<uint32_t>(kGbkCodeCount) + static_cast<uint32_t>(second);
}

std::string_view Field(std::string_view& rest) {
  const size_t tab = rest.find('\t');
  const std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

WordClass ClassOf(std::string_view letter) {
  if (letter == "n") return WordClass::NameWord;
  if (letter == "p") return WordClass::Plain;
  if (letter == "x") return WordClass::Proper;
  if (letter == "b") return WordClass::IllOmen;
  return WordClass::None;
}

WordKind KindOf(std::string_view key) {
  static constexpr std::pair<std::string_view, WordKind> kKinds[] = {
      {"word", WordKind::Word},         {"given", WordKind::Given},     {"function", WordKind::Function},
      {"verb", WordKind::Verb},         {"adj", WordKind::Adjective},   {"noun", WordKind::Noun},
      {"place", WordKind::Place},       {"person", WordKind::Person},   {"title", WordKind::Title},
      {"brand", WordKind::Brand},       {"deity", WordKind::Deity},     {"org", WordKind::Organisation},
      {"proper", WordKind::ProperName}, {"ill", WordKind::Ill},         {"reign", WordKind::Reign},
      {"religion", WordKind::Religion}, {"animal", WordKind::Creature}, {"book", WordKind::Book},
      {"people", WordKind::People},     {"plain", WordKind::Wordlike},  {"poetic", WordKind::Poetic},
      {"modern", WordKind::Modern}};
  for (const auto& [name, kind] : kKinds) {
    if (name == key) return kind;
  }
  return WordKind::None;
}

struct Lexicon {
  std::unordered_map<uint32_t, LexiconWord> words;
  std::vector<bool> startsNameWord = std::vector<bool>(kGbkCodeCount);
  std::vector<bool> endsNameWord = std::vector<bool>(kGbkCodeCount);
  Lexicon() {
    words.reserve(16384);
    ForEachDataLine(embedded::kLexiconText, [&](std::string_view line) {
      std::string_view rest = line;
      const std::string_view word = Field(rest);
      const std::string_view reading = Field(rest);
      const std::string_view frequency = Field(rest);
      const std::string_view cls = Field(rest);
      const std::string_view kind = Field(rest);
      const int first = GbkCodeIndex(word.substr(0, 2));
      const int second = word.size() == 4 ? GbkCodeIndex(word.substr(2)) : -1;
      const size_t blank = reading.find(' ');
      if (first < 0 || second < 0 || blank == std::string_view::npos) return;
      LexiconWord w;
      w.wordClass = ClassOf(cls);
      w.kind = KindOf(kind);
      w.frequency = static_cast<uint32_t>(std::max(0, IntegerFieldValue(frequency)));
      w.reading[0] = NumberedSyllableCode(reading.substr(0, blank));
      w.reading[1] = NumberedSyllableCode(reading.substr(blank + 1));
      if (w.wordClass == WordClass::None) return;
      words.emplace(KeyOf(first, second), w);
      if (w.wordClass == WordClass::NameWord) {
        startsNameWord[static_cast<size_t>(first)] = true;
        endsNameWord[static_cast<size_t>(second)] = true;
      }
    });
  }
};

const Lexicon& GetLexicon() {
  static const Lexicon lexicon;
  return lexicon;
}

}  // namespace

const LexiconWord* LookUpWordByIndex(int firstGbkIndex, int secondGbkIndex) {
  if (firstGbkIndex < 0 || secondGbkIndex < 0 || firstGbkIndex >= kGbkCodeCount || secondGbkIndex >= kGbkCodeCount) {
    return nullptr;
  }
  const auto& words = GetLexicon().words;
  const auto found = words.find(KeyOf(firstGbkIndex, secondGbkIndex));
  return found == words.end() ? nullptr : &found->second;
}

bool StartsNameWord(int gbkIndex) {
  return gbkIndex >= 0 && gbkIndex < kGbkCodeCount && GetLexicon().startsNameWord[static_cast<size_t>(gbkIndex)];
}

bool EndsNameWord(int gbkIndex) {
  return gbkIndex >= 0 && gbkIndex < kGbkCodeCount && GetLexicon().endsNameWord[static_cast<size_t>(gbkIndex)];
}

std::optional<LexiconWord> LookUpWord(std::string_view word) {
  if (word.size() != 4) return std::nullopt;
  const LexiconWord* found = LookUpWordByIndex(GbkCodeIndex(word.substr(0, 2)), GbkCodeIndex(word.substr(2)));
  if (!found) return std::nullopt;
  return *found;
}

size_t ReadGivenName(std::string_view given, SyllableCode* out, size_t max) {
  const std::vector<std::string_view> units = CharacterUnits(given);
  const size_t n = std::min(units.size(), max);
  ReadGivenCharacters(units.data(), n, out);
  return n;
}

void ReadGivenCharacters(const std::string_view* units, size_t n, SyllableCode* out) {
  for (size_t i = 0; i < n; ++i) out[i] = GivenCharacterCode(units[i]);
  // Left to right, a character joins at most one word: in 朝晖阳 the pair
  // 朝晖 is read as a word before 晖阳 is asked.
  for (size_t i = 0; i + 1 < n; ++i) {
    const LexiconWord* w = LookUpWordByIndex(GbkCodeIndex(units[i]), GbkCodeIndex(units[i + 1]));
    if (!w || w->reading[0] == kUnknownSyllable || w->reading[1] == kUnknownSyllable) continue;
    out[i] = w->reading[0];
    out[i + 1] = w->reading[1];
    ++i;
  }
}

std::string_view WordKindReason(WordKind kind) {
  switch (kind) {
    case WordKind::Word: return words::kWordKindWord;
    case WordKind::Given: return words::kWordKindGiven;
    case WordKind::Function: return words::kWordKindFunction;
    case WordKind::Verb: return words::kWordKindVerb;
    case WordKind::Adjective: return words::kWordKindAdjective;
    case WordKind::Noun: return words::kWordKindNoun;
    case WordKind::Place: return words::kWordKindPlace;
    case WordKind::Person: return words::kWordKindPerson;
    case WordKind::Title: return words::kWordKindTitle;
    case WordKind::Brand: return words::kWordKindBrand;
    case WordKind::Deity: return words::kWordKindDeity;
    case WordKind::Organisation: return words::kWordKindOrganisation;
    case WordKind::ProperName: return words::kWordKindProperName;
    case WordKind::Ill: return words::kWordKindIll;
    case WordKind::Reign: return words::kWordKindReign;
    case WordKind::Religion: return words::kWordKindReligion;
    case WordKind::Creature: return words::kWordKindCreature;
    case WordKind::Book: return words::kWordKindBook;
    case WordKind::People: return words::kWordKindPeople;
    case WordKind::Wordlike: return words::kWordKindWordlike;
    case WordKind::Poetic: return words::kWordKindPoetic;
    case WordKind::Modern: return words::kWordKindModern;
    case WordKind::None: break;
  }
  return {};
}

PairClass ClassifyPair(std::string_view twoCharacters) {
  PairClass out;
  const std::optional<LexiconWord> w = LookUpWord(twoCharacters);
  if (!w) return out;
  out.wordClass = w->wordClass;
  out.kind = w->kind;
  out.reason = std::string(WordKindReason(w->kind));
  return out;
}

size_t LexiconWordCount() { return GetLexicon().words.size(); }

void LoadLexicon() { (void)GetLexicon(); }

}  // namespace velmora
