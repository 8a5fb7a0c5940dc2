#include "finder/name_facts.h"

#include <mutex>
#include <unordered_map>

#include "knowledge/pinyin.h"
#include "knowledge/poetry_sources.h"
#include "knowledge/popularity.h"
#include "knowledge/report_strokes.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

// Tone-marked vowels in UTF-8 and their tones.
struct MarkedVowel {
  std::string_view utf8;
  char plain;
  uint8_t tone;
};
constexpr MarkedVowel kMarked[] = {
    {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4}, {"ē", 'e', 1}, {"é", 'e', 2}, {"ě", 'e', 3},
    {"è", 'e', 4}, {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4}, {"ō", 'o', 1}, {"ó", 'o', 2},
    {"ǒ", 'o', 3}, {"ò", 'o', 4}, {"ū", 'u', 1}, {"ú", 'u', 2}, {"ǔ", 'u', 3}, {"ù", 'u', 4}, {"ǖ", 'v', 1},
    {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4}, {"ü", 'v', 5}, {"ń", 'n', 2}, {"ň", 'n', 3}, {"ǹ", 'n', 4},
    {"ḿ", 'm', 2}};

// Syllable code of a character's first pinyin reading: (toneless id << 3) | tone.
uint16_t CodeOfReading(std::string_view gbkReading) {
  static std::mutex mutex;
  static std::unordered_map<std::string, uint16_t> ids;
  const std::string utf8 = GbkToUtf8Lossy(gbkReading);
  std::string toneless;
  uint8_t tone = 5;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      toneless += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
      ++i;
      continue;
    }
    bool found = false;
    for (const MarkedVowel& v : kMarked) {
      if (std::string_view(utf8).substr(i, v.utf8.size()) == v.utf8) {
        toneless += v.plain;
        if (v.tone != 5) tone = v.tone;
        i += v.utf8.size();
        found = true;
        break;
      }
    }
    if (!found) ++i;
  }
  if (toneless.empty()) return 0;
  std::lock_guard lock(mutex);
  auto [it, added] = ids.try_emplace(toneless, static_cast<uint16_t>(ids.size() + 1));
  return static_cast<uint16_t>((it->second << 3) | tone);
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

CharacterFacts FactsOf(std::string_view character, bool male) {
  CharacterFacts f;
  const uint16_t code = CodeOfReading(PinyinText(character));
  f.code = code;
  f.syllable = static_cast<uint16_t>(code >> 3);
  f.tone = static_cast<uint8_t>(code & 7);
  f.gbkIndex = GbkCodeIndex(character);
  f.level = CharacterPopularityLevel(f.gbkIndex, male);
  f.otherLevel = CharacterPopularityLevel(f.gbkIndex, !male);
  f.writingStrokes = WritingStrokesOf(character);
  f.pinyin = PinyinText(character);
  return f;
}

}  // namespace

NameFacts::NameFacts(bool male) : male_(male) {}

CharacterFacts NameFacts::Character(std::string_view character) const { return FactsOf(character, male_); }

std::vector<CharacterFacts> NameFacts::Family(std::string_view family) const {
  std::vector<CharacterFacts> out;
  for (std::string_view unit : CharacterUnits(family)) out.push_back(FactsOf(unit, male_));
  return out;
}

int NameFacts::SoundPenalty(const uint16_t*, size_t, size_t) const { return 0; }

std::vector<SoundNote> NameFacts::SoundNotes(const uint16_t*, size_t, size_t) const { return {}; }

HomophoneFound NameFacts::Homophone(const uint16_t*, size_t, size_t) const { return {}; }

std::string NameFacts::HomophoneText(int) const { return {}; }

static_assert(static_cast<int>(NameBand::Rare) == static_cast<int>(PopularityBand::Rare) &&
              static_cast<int>(NameBand::VeryCommon) == static_cast<int>(PopularityBand::VeryCommon));

NameBand NameFacts::GivenNameBand(const int* levels, size_t count) const {
  return static_cast<NameBand>(GivenNameBandOfLevels(levels, count));
}

int32_t NameFacts::SourceId(int firstGbkIndex, int secondGbkIndex) const {
  return FindPoetrySourceId(firstGbkIndex, secondGbkIndex);
}

bool NameFacts::SourceIsAdjacent(int32_t id) const { return PoetrySourceIsAdjacent(id); }

bool NameFacts::SourceIsEarly(int32_t id) const {
  const int rank = PoetrySourceCollectionRank(id);
  return rank >= 0 && rank <= 1;
}

std::string NameFacts::SourceText(int32_t id) const {
  if (id < 0) return {};
  const PoetrySource s = PoetrySourceOfId(id);
  static const std::string dot = Utf8ToGbkLossy("·");
  static const std::string open = Utf8ToGbkLossy("《");
  static const std::string close = Utf8ToGbkLossy("》");
  static const std::string colon = Utf8ToGbkLossy("：");
  const int rank = PoetrySourceCollectionRank(id);
  // 诗经 and 楚辞 are named by the book; poems by their poet.
  std::string text = rank <= 1 ? open + std::string(s.collection) + dot + std::string(s.title) + close
                               : std::string(s.author) + open + std::string(s.title) + close;
  return text + colon + std::string(s.line);
}

}  // namespace velmora
