// How a name is read aloud: a family name takes its reading as a family name
// (单 shàn, 尉迟 yùchí), a given-name character its customary reading (中
// zhōng). The pinyin table keeps its own order for the character lookup;
// these readings are for speaking a name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct Syllable {
  std::string toneless;  // ASCII lower case, ü as "v": "zhang", "lv"; empty when unknown
  int tone = 0;          // 1-4, 5 neutral, 0 unknown
  std::string initial;   // "zh"; empty for a zero initial (y, w and vowel-led syllables)
  std::string final;     // "ang"; after j, q, x, y the written u is ü: "ju" has final "v"
  bool operator==(const Syllable&) const = default;
};

bool IsKnown(const Syllable& syllable);

// Single or compound family name. A name the family-name table lacks is read
// character by character: a character that is a family name on its own takes
// that reading, any other its customary reading. One syllable per character
// of the text (an unknown one where nothing is known).
std::vector<Syllable> FamilyNameSyllables(std::string_view family);

// Customary reading of one GBK character; an unknown syllable when the
// character has none (or the text is not one character).
Syllable GivenCharacterSyllable(std::string_view character);

// Tone-marked pinyin in GBK ("zhāng", "lǜ"); empty for an unknown syllable.
std::string SyllableText(const Syllable& syllable);

// The report's pronunciation pieces: name readings, falling back to the
// pinyin table's first reading (then the pinyin service) for a character
// neither name table knows. No separators, like PinyinText.
std::string FamilyNameReadingText(std::string_view family);
// A given name read in context: a word of it takes the word's reading
// (knowledge/lexicon.h), every other character its reading alone in a name.
std::string GivenNameReadingText(std::string_view given);
// One character's customary reading from the full reading table (Unihan's
// first value, never the neutral tone), as the report's sounds row prints it
// character by character; the pinyin table's first reading where it has none.
std::string CustomaryReadingText(std::string_view character);

// Fast forms for scoring many names. A syllable code packs an interned
// toneless syllable and the tone: (id << 3) | tone; 0 is unknown. Codes are
// stable for the life of the process.
using SyllableCode = uint16_t;
inline constexpr SyllableCode kUnknownSyllable = 0;
inline constexpr size_t kMaxFamilySyllables = 4;

inline int ToneOf(SyllableCode code) { return code & 7; }
inline uint16_t TonelessIdOf(SyllableCode code) { return static_cast<uint16_t>(code >> 3); }

// O(1), no allocation.
SyllableCode GivenCharacterCode(std::string_view character);
// Writes up to kMaxFamilySyllables codes (one per character, unknown ones
// as 0) and returns how many characters the family name has, capped there.
size_t FamilyNameCodes(std::string_view family, SyllableCode* out);

SyllableCode CodeOf(const Syllable& syllable);
// "zhong1" (numbered, "v" for ü, 5 neutral) -> code; 0 for a syllable no
// reading table holds.
SyllableCode NumberedSyllableCode(std::string_view numbered);
Syllable SyllableOf(SyllableCode code);

// Per toneless id: the initial, the final, and the id the syllable has when
// heard with a common regional accent (zh/ch/sh as z/c/s, n as l, -ing and
// -eng as -in and -en). Ids are small dense integers; 0 is unknown.
struct SyllableParts {
  uint8_t initial = 0;  // 0 zero initial, else an interned initial
  uint16_t final = 0;   // interned final; 0 unknown
  uint16_t accentId = 0;
};
const SyllableParts& PartsOf(uint16_t tonelessId);
size_t TonelessSyllableCount();

// Builds every reading table now (they are otherwise built on first use).
void LoadNameReadings();

}  // namespace velmora
