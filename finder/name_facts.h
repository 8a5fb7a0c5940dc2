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
  uint16_t code = 0;      // syllable code: toneless id and tone; 0 unknown
  uint16_t syllable = 0;  // toneless id; 0 unknown
  uint8_t tone = 0;       // 1-4, 5 neutral, 0 unknown
  int level = -1;         // popularity level 0..9 among names of the searched sex; -1 unknown
  int otherLevel = -1;    // ... of the other sex
  int writingStrokes = 0;  // strokes as written (simplified form)
  int gbkIndex = -1;
  std::string pinyin;  // GBK, tone-marked
};

// A sound warning or homophone as the reasons show it.
struct SoundNote {
  int points = 0;
  std::string text;  // GBK
};

struct HomophoneFound {
  int id = -1;  // entry, or -1
  int points = 0;
};

class NameFacts {
 public:
  explicit NameFacts(bool male);

  CharacterFacts Character(std::string_view character) const;
  // One entry per family character, read as a family name.
  std::vector<CharacterFacts> Family(std::string_view family) const;

  // Penalty of the sound warnings of a full name (codes family first), the
  // tone pattern left out: the finder judges tones itself. Allocation-free.
  int SoundPenalty(const uint16_t* codes, size_t count, size_t familyCount) const;
  // The same warnings with their texts; their points add up to SoundPenalty.
  std::vector<SoundNote> SoundNotes(const uint16_t* codes, size_t count, size_t familyCount) const;

  HomophoneFound Homophone(const uint16_t* codes, size_t count, size_t familyCount) const;
  std::string HomophoneText(int id) const;  // GBK "肚子疼（…）"

  NameBand GivenNameBand(const int* levels, size_t count) const;
  // A poetry line of a two-character given name: an id, or -1.
  int32_t SourceId(int firstGbkIndex, int secondGbkIndex) const;
  bool SourceIsAdjacent(int32_t id) const;
  bool SourceIsEarly(int32_t id) const;  // 诗经 or 楚辞
  std::string SourceText(int32_t id) const;  // GBK "《诗经·关雎》：…"

 private:
  bool male_;
};

}  // namespace velmora
