#include "finder/name_facts.h"

#include "knowledge/pinyin.h"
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

// Toneless ASCII syllable and tone of a tone-marked UTF-8 reading.
void SplitReading(std::string_view utf8, std::string& toneless, uint8_t& tone) {
  toneless.clear();
  tone = 5;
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
      if (utf8.substr(i, v.utf8.size()) == v.utf8) {
        toneless += v.plain;
        if (v.tone != 5) tone = v.tone;
        i += v.utf8.size();
        found = true;
        break;
      }
    }
    if (!found) ++i;
  }
  if (toneless.empty()) tone = 0;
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

}  // namespace

NameFacts::NameFacts(bool male) : male_(male) {}

CharacterFacts NameFacts::Character(std::string_view character) {
  CharacterFacts facts;
  facts.pinyin = PinyinText(character);
  std::string toneless;
  SplitReading(GbkToUtf8Lossy(facts.pinyin), toneless, facts.tone);
  if (!toneless.empty()) {
    auto [it, added] = syllables_.try_emplace(toneless, static_cast<uint16_t>(syllables_.size() + 1));
    facts.syllable = it->second;
  }
  facts.writingStrokes = WritingStrokesOf(character);
  return facts;
}

uint32_t NameFacts::SoundWarnings(const uint16_t*, const uint8_t*, size_t, size_t) const { return 0; }

std::vector<SoundNote> NameFacts::SoundWarningNotes(uint32_t) const { return {}; }

int NameFacts::Homophone(const uint16_t*, const uint8_t*, size_t, size_t) const { return -1; }

SoundNote NameFacts::HomophoneNote(int) const { return {}; }

bool NameFacts::KnowsBands() const { return false; }

bool NameFacts::KnowsSources() const { return false; }

NameBand NameFacts::GivenNameBand(std::string_view) const { return NameBand::Unknown; }

bool NameFacts::HasSource(std::string_view) const { return false; }

std::string NameFacts::SourceText(std::string_view) const { return {}; }

}  // namespace velmora
