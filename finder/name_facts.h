// What the finder needs to know about readings, sound, popularity and
// sources, in the compact form its inner loop uses. One unit stands between
// the finder and the knowledge tables so the loop never touches text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "finder/finder.h"

namespace velmora {

struct CharacterFacts {
  uint16_t syllable = 0;  // toneless syllable, interned per NameFacts; 0: unknown
  uint8_t tone = 0;       // 1-4, 5 neutral, 0 unknown
  NameBand band = NameBand::Unknown;       // how common in given names of the searched sex
  NameBand otherBand = NameBand::Unknown;  // ... of the other sex
  int writingStrokes = 0;                  // strokes as written (simplified form)
  std::string pinyin;                      // GBK, tone-marked
};

// A sound warning or homophone as the reasons show it.
struct SoundNote {
  std::string text;  // GBK
  int weight = 1;    // 1 ordinary, 2 serious
};

class NameFacts {
 public:
  explicit NameFacts(bool male);

  CharacterFacts Character(std::string_view character);

  // Sound warnings of a full name over its syllables and tones (family
  // first): a bitmask, 0 when none. Allocation-free.
  uint32_t SoundWarnings(const uint16_t* syllables, const uint8_t* tones, size_t count, size_t familyCount) const;
  std::vector<SoundNote> SoundWarningNotes(uint32_t mask) const;

  // A homophone of the full name to avoid: an entry id, or -1.
  int Homophone(const uint16_t* syllables, const uint8_t* tones, size_t count, size_t familyCount) const;
  SoundNote HomophoneNote(int id) const;

  // Whether popularity figures and poetry sources are available at all:
  // the three-character search's bounds leave out what cannot occur.
  bool KnowsBands() const;
  bool KnowsSources() const;

  NameBand GivenNameBand(std::string_view given) const;
  bool HasSource(std::string_view given) const;
  std::string SourceText(std::string_view given) const;  // GBK, empty when none

 private:
  bool male_;
  std::unordered_map<std::string, uint16_t> syllables_;
};

}  // namespace velmora
