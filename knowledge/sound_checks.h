// How a full name sounds: tone pattern, awkward neighbours and words it
// could be heard as. Syllables come from knowledge/name_readings.h; all
// texts are GBK.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "knowledge/name_readings.h"

namespace velmora {

struct SoundWarning {
  std::string kind;    // stable ASCII id, one of the kSound* names below
  std::string reason;  // short Chinese sentence
};

// Bits of the fast check, one per kind.
enum SoundWarningBit : uint32_t {
  kSoundAllLevel = 1u << 0,     // "all_level": three or more syllables, all 平 (tones 1-2)
  kSoundAllOblique = 1u << 1,   // "all_oblique": three or more syllables, all 仄 (tones 3-4)
  kSoundThreeEqual = 1u << 2,   // "three_equal_tones": three neighbours with one tone
  kSoundSameInitial = 1u << 3,  // "same_initial": 双声, neighbours share an initial
  kSoundSameFinal = 1u << 4,    // "same_final": 叠韵, neighbours share a final
  kSoundRepeated = 1u << 5,     // "repeated_syllable": neighbours in the given name sound alike
  kSoundEchoesFamily = 1u << 6, // "echoes_family": the given name starts with the family syllable
};

// "平仄平": one 平 or 仄 per syllable, "？" for an unknown one (GBK).
std::string TonePattern(const std::vector<Syllable>& full);

// Full name: the family syllables first, then the given name's.
std::vector<SoundWarning> CheckNameSound(const std::vector<Syllable>& full, size_t familyCount);
uint32_t CheckNameSoundCodes(const SyllableCode* codes, size_t count, size_t familyCount);

// How closely a name sounds like a word to avoid, weakest first.
enum class HomophoneMatch : uint8_t {
  None = 0,
  Accent = 1,    // alike once retroflex/flat, n/l and -in/-ing are not told apart; tones agree
  Toneless = 2,  // the same syllables, other tones
  Toned = 3,     // the same syllables and tones (a neutral tone agrees with any)
};

struct HomophoneHit {
  std::string soundsLike;  // the word heard, GBK
  std::string reason;      // why it is to be avoided, GBK
  std::string category;    // ASCII: death illness insult body slang unlucky figure teasing
  bool toned = false;      // match == Toned
  HomophoneMatch match = HomophoneMatch::None;
};

// The whole name and every run of two or more neighbouring syllables are
// compared with the list; names of people only match from the start of the
// name and with the same tones; runs wholly inside the first `familyCount` syllables (the family
// name, which nobody chooses) are not. Strongest matches first, one hit per word.
std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount = 0);

// Fast form: the index in HomophoneList() of the strongest match, or -1;
// `match` (optional) receives its strength. No allocation.
int FindHomophoneCode(const SyllableCode* codes, size_t count, size_t familyCount = 0,
                      HomophoneMatch* match = nullptr);

struct HomophoneEntry {
  std::string word;      // GBK
  std::string reading;   // numbered pinyin as written in the list
  std::string category;  // ASCII
  std::string reason;    // GBK
  std::vector<SyllableCode> codes;
};
const std::vector<HomophoneEntry>& HomophoneList();

// Builds the list and its index now (otherwise on first use).
void LoadSoundChecks();

}  // namespace velmora
