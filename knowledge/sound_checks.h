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
  kSoundAllLevel = 1u << 0,      // "all_level": three or more syllables, all 平 (tones 1-2)
  kSoundAllOblique = 1u << 1,    // "all_oblique": three or more syllables, all 仄 (tones 3-4)
  kSoundThreeEqual = 1u << 2,    // "three_equal_tones": three neighbours with one tone
  kSoundSameInitial = 1u << 3,   // "same_initial": 双声, neighbours share an initial
  kSoundSameFinal = 1u << 4,     // "same_final": 叠韵, neighbours share a final
  kSoundRepeated = 1u << 5,      // "repeated_syllable": neighbours in the given name sound alike
  kSoundEchoesFamily = 1u << 6,  // "echoes_family": the given name starts with the family syllable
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
  Toned = 3,     // the same syllables and tones
};

// How a parent should take a sound-alike, from how strongly it is heard.
enum class SoundAlikeLevel : uint8_t {
  None = 0,
  Note = 1,    // a faint coincidence few would notice (吴欣怡, 无心)
  Mild = 2,    // heard when one listens for it
  Strong = 3,  // plainly heard
  Tease = 4,   // a tease children know or will make at once (杨伟, 阳痿): no list shows it
};

// Strength 0-100 of one hit and its level. The strength grows with the
// word's category (swearing, bodily and deathly words weigh most and are
// heard in other tones too; misfortune only in its own), how well a listener
// knows the word (its weight 0-4), the match (tones equal, one tone off,
// every tone off, accent only), where it lies (a full name that is the word
// most; a word the family name starts is heard first; one inside the given
// name least) and its length. A name that sounds like a villain or a figure
// children laugh at is a tease; like a hero, a namesake.
inline constexpr int kTeaseStrength = 30;
inline constexpr int kStrongStrength = 18;
inline constexpr int kMildStrength = 12;
inline constexpr int kLeastStrength = 3;  // weaker hits are not reported at all
SoundAlikeLevel SoundAlikeLevelOf(int strength);

struct HomophoneHit {
  std::string soundsLike;  // the word heard, GBK
  std::string reason;      // GBK: which syllables, why the word is to be avoided, how strongly it is heard
  std::string category;    // ASCII: death illness insult body vulgar slang unlucky figure villain comic teasing lack
                           // everyday (a plain word of every day: 公寓, 畅通; at most Mild)
  bool toned = false;      // match == Toned
  HomophoneMatch match = HomophoneMatch::None;
  SoundAlikeLevel level = SoundAlikeLevel::None;
  int strength = 0;
  size_t start = 0;   // first syllable of the full name heard as the word
  size_t length = 0;  // how many syllables
};

// The whole name and every run of two or more neighbouring syllables are
// compared with the word list; runs wholly inside the first `familyCount`
// syllables (the family name, which nobody chooses) are not. People are
// heard from the start of a name or as the whole given name; the most
// famous in other tones too. After a family name heard as 无 (吴), a given
// name that is a word of looks, gifts or virtue is heard as lacking it.
// Strongest first, one hit per word.
std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount = 0);
// The same; `characters` (GBK, one per syllable, family first) let each
// reason name the characters heard as the word.
std::vector<HomophoneHit> FindHomophones(const std::vector<Syllable>& full, size_t familyCount,
                                         const std::vector<std::string>& characters);

// Fast form: the index in HomophoneList() of the strongest hit, or -1;
// `match` and `strength` (optional) receive its match and strength. No allocation.
// `characters` (optional, GbkCodeIndex of each character, family first)
// lets a name whose own characters are a plain word of every day be that
// word rather than be heard as it, as FindHomophones does.
int FindHomophoneCode(const SyllableCode* codes, size_t count, size_t familyCount = 0, HomophoneMatch* match = nullptr,
                      int* strength = nullptr, const int* characters = nullptr);

struct HomophoneEntry {
  std::string word;      // GBK
  std::string reading;   // numbered pinyin as written in the list
  std::string category;  // ASCII
  std::string reason;    // GBK
  std::vector<SyllableCode> codes;
  int weight = 0;               // 0-3, how well a listener knows the word; 4, a tease children know as a name
  bool wholeName = false;       // heard only as the whole name (无 + a lackable word)
  bool dictionary = false;      // taken from a dictionary's senses, not chosen by hand as a word names are heard as
  std::vector<int> characters;  // GbkCodeIndex of each character of the word
};
const std::vector<HomophoneEntry>& HomophoneList();
// How a list's reason names the word: the word itself ("无德"), or for a
// plain word of every day what kind of word it is ("日常词“公寓”"). GBK.
std::string HomophoneShortText(const HomophoneEntry& entry);

// Builds the list and its index now (otherwise on first use).
void LoadSoundChecks();

}  // namespace velmora
