#include "finder/name_facts.h"

#include <unordered_map>

#include "finder/finder_words.h"
#include "knowledge/name_readings.h"
#include "knowledge/pinyin.h"
#include "knowledge/poetry_sources.h"
#include "knowledge/popularity.h"
#include "knowledge/report_strokes.h"
#include "knowledge/sound_checks.h"
#include "platform/gbk.h"

namespace velmora {
namespace embedded {
extern const std::string_view kFinderNameCharactersText;
extern const std::string_view kFinderFunctionCharactersText;
extern const std::string_view kFinderUnfitWordsText;
}  // namespace embedded

namespace {

// finder/data/name_characters.txt by GBK code: recent levels for boys and
// girls, and the grade. Fields that do not parse stay unknown.
struct NameCharacter {
  int8_t male = -1;
  int8_t female = -1;
  int8_t grade = -1;
  int8_t trend = 0;
  int8_t maleTenths = -1;
};

const std::vector<NameCharacter>& NameCharacters() {
  static const std::vector<NameCharacter> table = [] {
    std::vector<NameCharacter> t(kGbkCodeCount);
    ForEachDataLine(embedded::kFinderNameCharactersText, [&t](std::string_view line) {
      if (line.size() != 12 || line[2] != '\t' || line[4] != '\t' || line[6] != '\t' || line[8] != '\t' ||
          line[10] != '\t') {
        return;
      }
      const int index = GbkCodeIndex(line.substr(0, 2));
      if (index < 0) return;
      NameCharacter& c = t[static_cast<size_t>(index)];
      if (line[3] >= '0' && line[3] <= '9') c.male = static_cast<int8_t>(line[3] - '0');
      if (line[5] >= '0' && line[5] <= '9') c.female = static_cast<int8_t>(line[5] - '0');
      if (line[7] >= 'A' && line[7] <= 'E') c.grade = static_cast<int8_t>(line[7] - 'A');
      c.trend = line[9] == 'u' ? 1 : line[9] == 'd' ? -1 : line[9] == 'D' ? -2 : 0;
      if (line[11] >= '0' && line[11] <= '9') c.maleTenths = static_cast<int8_t>(line[11] - '0');
    });
    return t;
  }();
  return table;
}

struct Penalty {
  int points = 0;
  std::string why;
};

// Lines "text<TAB>-points<TAB>why" of a hand-written list; a line of another
// shape is skipped (the finder's tests check that there is none).
template <typename Add>
void ForEachPenalty(std::string_view text, Add&& add) {
  ForEachDataLine(text, [&add](std::string_view line) {
    if (line.front() == '#') return;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return;
    int points = 0;
    const std::string_view number = line.substr(tab1 + 1, tab2 - tab1 - 1);
    if (number.size() < 2 || number[0] != '-') return;
    for (char c : number.substr(1)) {
      if (c < '0' || c > '9') return;
      points = points * 10 + (c - '0');
    }
    add(line.substr(0, tab1), Penalty{-points, std::string(line.substr(tab2 + 1))});
  });
}

// finder/data/function_characters.txt: character, points, reason.
const std::unordered_map<std::string, Penalty>& FunctionCharacters() {
  static const std::unordered_map<std::string, Penalty> table = [] {
    std::unordered_map<std::string, Penalty> t;
    ForEachPenalty(embedded::kFinderFunctionCharactersText,
                   [&t](std::string_view c, Penalty p) { t[std::string(c)] = std::move(p); });
    return t;
  }();
  return table;
}

uint32_t WordKey(int first, int second) {
  return static_cast<uint32_t>(first) * static_cast<uint32_t>(kGbkCodeCount) + static_cast<uint32_t>(second);
}

// finder/data/unfit_words.txt by the pair of GBK codes, and which characters
// begin such a word (so most names skip the lookup).
struct UnfitWords {
  std::unordered_map<uint32_t, Penalty> words;
  std::vector<bool> starts = std::vector<bool>(kGbkCodeCount, false);
};

const UnfitWords& Unfit() {
  static const UnfitWords table = [] {
    UnfitWords t;
    ForEachPenalty(embedded::kFinderUnfitWordsText, [&t](std::string_view word, Penalty p) {
      if (word.size() != 4) return;
      const int a = GbkCodeIndex(word.substr(0, 2));
      const int b = GbkCodeIndex(word.substr(2, 2));
      if (a < 0 || b < 0) return;
      t.words[WordKey(a, b)] = std::move(p);
      t.starts[static_cast<size_t>(a)] = true;
    });
    return t;
  }();
  return table;
}

int WritingStrokesOf(std::string_view character) {
  // Prepared once: the general table by GBK code.
  static const std::vector<int16_t> counts = [] {
    std::vector<int16_t> c(kGbkCodeCount, 0);
    for (const GeneralStrokeEntry& e : GeneralStrokeTable()) {
      const int i = GbkCodeIndex(e.key);
      if (i >= 0 && c[static_cast<size_t>(i)] == 0) c[static_cast<size_t>(i)] = static_cast<int16_t>(e.count);
    }
    return c;
  }();
  const int i = GbkCodeIndex(character);
  return i < 0 ? 0 : counts[static_cast<size_t>(i)];
}

// A name is read as a name: the customary reading of a given character (齐
// qí, not the dictionary's first jì), the family-name reading of a family.
CharacterFacts FactsOf(std::string_view character, bool male, SyllableCode code) {
  CharacterFacts f;
  f.code = code;
  f.syllable = static_cast<uint16_t>(code >> 3);
  f.tone = static_cast<uint8_t>(code & 7);
  f.gbkIndex = GbkCodeIndex(character);
  f.level = CharacterPopularityLevel(f.gbkIndex, male);
  f.otherLevel = CharacterPopularityLevel(f.gbkIndex, !male);
  if (f.gbkIndex >= 0) {
    const NameCharacter& n = NameCharacters()[static_cast<size_t>(f.gbkIndex)];
    f.recentLevel = male ? n.male : n.female;
    f.grade = n.grade;
    f.trend = n.trend;
    // Tenths of the bearers that are of the other sex.
    if (n.maleTenths >= 0) f.otherSexTenths = male ? 9 - n.maleTenths : n.maleTenths;
  }
  const auto& functions = FunctionCharacters();
  if (const auto it = functions.find(std::string(character)); it != functions.end()) {
    f.functionPoints = it->second.points;
    f.functionWhy = it->second.why;
  }
  f.startsUnfitWord = f.gbkIndex >= 0 && Unfit().starts[static_cast<size_t>(f.gbkIndex)];
  f.writingStrokes = WritingStrokesOf(character);
  f.pinyin = SyllableText(SyllableOf(code));
  if (f.pinyin.empty()) f.pinyin = PinyinText(character);
  return f;
}

}  // namespace

NameFacts::NameFacts(bool male) : male_(male) {}

CharacterFacts NameFacts::Character(std::string_view character) const {
  return FactsOf(character, male_, GivenCharacterCode(character));
}

std::vector<CharacterFacts> NameFacts::Family(std::string_view family) const {
  SyllableCode codes[kMaxFamilySyllables] = {};
  const size_t read = FamilyNameCodes(family, codes);
  std::vector<CharacterFacts> out;
  for (std::string_view unit : CharacterUnits(family)) {
    const size_t i = out.size();
    out.push_back(FactsOf(unit, male_, i < read ? codes[i] : kUnknownSyllable));
  }
  return out;
}

namespace {

// Points of the neighbour warnings. The tone pattern is left out (the
// finder judges tones itself), and so is a given name that starts with the
// family syllable: the finder's own same-sound check already takes it.
int PairPenalty(uint32_t bits) {
  int points = 0;
  if (bits & kSoundRepeated) points += kRepeatedSyllablePoints;
  if (bits & kSoundSameInitial) points += kSameInitialPoints;
  if (bits & kSoundSameFinal) points += kSameFinalPoints;
  return points;
}

int HomophonePoints(SoundAlikeLevel level) {
  switch (level) {
    case SoundAlikeLevel::Tease:
    case SoundAlikeLevel::Strong: return kHomophoneStrong;
    case SoundAlikeLevel::Mild: return kHomophoneMild;
    case SoundAlikeLevel::Note: return kHomophoneNote;
    case SoundAlikeLevel::None: return 0;
  }
  return 0;
}

}  // namespace

uint32_t NameFacts::SoundBits(const uint16_t* codes, size_t count, size_t familyCount) const {
  return CheckNameSoundCodes(codes, count, familyCount);
}

int NameFacts::SoundPenalty(const uint16_t* codes, size_t count, size_t familyCount) const {
  return PairPenalty(CheckNameSoundCodes(codes, count, familyCount));
}

std::vector<SoundNote> NameFacts::SoundNotes(const uint16_t* codes, size_t count, size_t familyCount,
                                             const std::vector<std::string>& words) const {
  // Pair by pair, so each reason names the two syllables it is about. A pair
  // checked alone has no tone run (that needs three) and is the family's
  // last syllable against the given name's first exactly when i + 1 is the
  // family's length.
  std::vector<SoundNote> notes;
  const size_t first = familyCount > 0 ? familyCount - 1 : 0;
  for (size_t i = first; i + 1 < count; ++i) {
    const uint32_t bits = CheckNameSoundCodes(codes + i, 2, i + 1 == familyCount ? 1 : 0);
    if (bits == 0) continue;
    const std::string pair = " " + SyllableText(SyllableOf(codes[i])) + " " + SyllableText(SyllableOf(codes[i + 1]));
    if (bits & kSoundRepeated) notes.push_back({kRepeatedSyllablePoints, words[0] + pair});
    if (bits & kSoundSameInitial) notes.push_back({kSameInitialPoints, words[1] + pair});
    if (bits & kSoundSameFinal) notes.push_back({kSameFinalPoints, words[2] + pair});
  }
  return notes;
}

HomophoneFound NameFacts::Homophone(const uint16_t* codes, size_t count, size_t familyCount,
                                    const int* characters) const {
  int strength = 0;
  HomophoneFound found;
  found.id = FindHomophoneCode(codes, count, familyCount, nullptr, &strength, characters);
  const SoundAlikeLevel level = found.id < 0 ? SoundAlikeLevel::None : SoundAlikeLevelOf(strength);
  found.points = HomophonePoints(level);
  found.tease = level == SoundAlikeLevel::Tease;
  return found;
}

std::string NameFacts::HomophoneText(int id) const {
  const std::vector<HomophoneEntry>& list = HomophoneList();
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return {};
  return HomophoneShortText(list[static_cast<size_t>(id)]);
}

NameBand NameFacts::GivenNameBand(const int* levels, size_t count) const {
  return GivenNameBandOfLevels(levels, count);
}

bool NameFacts::RecentTopName(int firstGbkIndex, int secondGbkIndex) const {
  return IsRecentTopName(firstGbkIndex, secondGbkIndex, male_);
}

int32_t NameFacts::SourceId(int firstGbkIndex, int secondGbkIndex) const {
  return FindPoetrySourceId(firstGbkIndex, secondGbkIndex);
}

bool NameFacts::SourceIsAdjacent(int32_t id) const { return PoetrySourceIsAdjacent(id); }

UnfitWord NameFacts::Unfit(int firstGbkIndex, int secondGbkIndex) const {
  if (firstGbkIndex < 0 || secondGbkIndex < 0) return {};
  const auto& words = velmora::Unfit().words;
  const auto it = words.find(WordKey(firstGbkIndex, secondGbkIndex));
  if (it == words.end()) return {};
  return {it->second.points, &it->second.why};
}

bool NameFacts::SourceIsWordLike(int32_t id) const { return PoetrySourceIsWordLike(id); }

bool NameFacts::SourceIsEarly(int32_t id) const {
  const int rank = PoetrySourceCollectionRank(id);
  return rank >= 0 && rank <= 1;
}

std::string NameFacts::SourceText(int32_t id) const {
  if (id < 0) return {};
  const PoetrySource s = PoetrySourceOfId(id);
  const std::string open(words::kSourceTitleOpen);
  const std::string close(words::kSourceTitleClose);
  const std::string dot(words::kSourceCollectionDot);
  const std::string colon(words::kSourceLineColon);
  const int rank = PoetrySourceCollectionRank(id);
  // 诗经 and 楚辞 are named by the book; poems by their poet.
  std::string text = rank <= 1 ? open + std::string(s.collection) + dot + std::string(s.title) + close
                               : std::string(s.author) + open + std::string(s.title) + close;
  return text + colon + std::string(s.line);
}

std::string NameFacts::SourceBook(int32_t id) const {
  if (id < 0) return {};
  const PoetrySource s = PoetrySourceOfId(id);
  return std::string(PoetrySourceCollectionRank(id) <= 1 ? s.collection : s.author);
}

}  // namespace velmora
