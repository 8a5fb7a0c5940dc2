// What the finder needs to know about readings, sound, popularity and
// sources, in the compact form its inner loop uses. One unit stands between
// the finder and the knowledge tables so the loop never touches text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "finder/finder.h"

namespace velmora {

struct CharacterFacts {
  uint16_t code = 0;        // syllable code: toneless id and tone; 0 unknown
  uint16_t syllable = 0;    // toneless id; 0 unknown
  uint8_t tone = 0;         // 1-4, 5 neutral, 0 unknown
  int level = -1;           // popularity level 0..9 among names of the searched sex; -1 unknown
  int otherLevel = -1;      // ... of the other sex
  int recentLevel = -1;     // level among names given in 2000-2008 to the searched sex, 0..9; -1 unknown
  int grade = -1;           // raters' judgement of the character in a name, 0 (best) .. 4; -1 unknown
  int otherSexTenths = -1;  // share of the character's bearers of the other sex, in tenths 0..9; -1 unknown
  int trend = 0;            // 1 rising, 0 steady, -1 falling, -2 falling far (names of 2000-2008 against 1960-1989)
  int functionPoints = 0;   // penalty of a character that mostly stands as a function word
  std::string functionWhy;  // GBK, why (empty when no penalty)
  bool startsUnfitWord = false;  // the first character of a word that reads as no name (圣朝)
  int writingStrokes = 0;        // strokes as written (simplified form)
  int gbkIndex = -1;
  std::string pinyin;  // GBK, tone-marked
};

// A sound warning or homophone as the reasons show it.
struct SoundNote {
  int points = 0;
  std::string text;  // GBK
};

// Points of the sound checks; docs/finder.md lists them with the rest.
inline constexpr int kRepeatedSyllablePoints = -8;  // neighbours in the given name read alike
inline constexpr int kSameInitialPoints = -3;       // 双声
inline constexpr int kSameFinalPoints = -4;         // 叠韵
// A sound-alike by how plainly it is heard (knowledge/sound_checks.h); a
// tease children know takes the name out of the list.
inline constexpr int kHomophoneStrong = -25;
inline constexpr int kHomophoneMild = -10;
inline constexpr int kHomophoneNote = -2;

// A pair of given characters that reads as a word other than a name.
struct UnfitWord {
  int points = 0;                    // negative; 0 when the pair is no such word
  const std::string* why = nullptr;  // GBK
};

struct HomophoneFound {
  int id = -1;  // entry, or -1
  int points = 0;
  bool tease = false;  // no list shows the name
};

class NameFacts {
 public:
  explicit NameFacts(bool male);

  CharacterFacts Character(std::string_view character) const;
  // One entry per family character, read as a family name.
  std::vector<CharacterFacts> Family(std::string_view family) const;

  // Every sound warning of a full name (codes family first), tones included:
  // a bitmask of knowledge/sound_checks.h. Allocation-free.
  uint32_t SoundBits(const uint16_t* codes, size_t count, size_t familyCount) const;
  // Penalty of the neighbour warnings, the tone pattern left out: the finder
  // judges tones itself. Allocation-free.
  int SoundPenalty(const uint16_t* codes, size_t count, size_t familyCount) const;
  // The same warnings with their texts; their points add up to SoundPenalty.
  // `words`: the reason words of a repeated syllable, 双声 and 叠韵.
  std::vector<SoundNote> SoundNotes(const uint16_t* codes, size_t count, size_t familyCount,
                                    const std::vector<std::string>& words) const;

  // `characters` (optional): GbkCodeIndex of each character, family first,
  // so that a name whose characters are a plain word of every day is not
  // also heard as it.
  HomophoneFound Homophone(const uint16_t* codes, size_t count, size_t familyCount,
                           const int* characters = nullptr) const;
  std::string HomophoneText(int id) const;  // GBK "肚子疼"

  NameBand GivenNameBand(const int* levels, size_t count) const;
  // Among the most given names of the recent national name reports.
  bool RecentTopName(int firstGbkIndex, int secondGbkIndex) const;
  // A poetry line of a two-character given name: an id, or -1.
  int32_t SourceId(int firstGbkIndex, int secondGbkIndex) const;
  bool SourceIsAdjacent(int32_t id) const;
  bool SourceIsEarly(int32_t id) const;  // 诗经 or 楚辞
  bool SourceIsWordLike(int32_t id) const;
  // Only worth asking when the first character startsUnfitWord.
  UnfitWord Unfit(int firstGbkIndex, int secondGbkIndex) const;  // adjacent, and the pair holds together as a word
  std::string SourceText(int32_t id) const;                      // GBK "《诗经·关雎》：…"
  std::string SourceBook(int32_t id) const;  // GBK: 诗经 or 楚辞 by the book, any later line by its poet

 private:
  bool male_;
};

}  // namespace velmora
