// How common a given-name character is for each sex, and a rough estimate of
// how many people share a whole given name (重名). Derived from national
// given-name figures as coarse levels; see docs/insights.md for the cut-offs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora {

enum class PopularityBand : uint8_t { Unknown, VeryCommon, Common, Uncommon, Rare };

// Band of one character (two GBK bytes) among names of that sex; Unknown for
// a character the figures lack and for anything that is not one character.
PopularityBand LookUpCharacterPopularity(std::string_view character, bool male);

// Estimated 重名 band of a whole given name of one or two characters, from
// its characters' figures as if they were chosen independently; Unknown when
// any character is unknown or the name has another length.
PopularityBand EstimateGivenNamePopularity(std::string_view given, bool male);

// GBK "很常见", "常见", "少见", "罕见"; "无资料" for Unknown.
std::string_view PopularityBandText(PopularityBand band);

// Fast forms for bulk scoring, keyed by GbkCodeIndex. A level is a half
// decade of the character's share of that sex's name characters, 0..9;
// -1 means unknown (also for an index out of range).
int CharacterPopularityLevel(int gbkCodeIndex, bool male);
PopularityBand CharacterBandOfLevel(int level);
// Band of a given name from its characters' levels (one or two of them).
PopularityBand GivenNameBandOfLevels(const int* levels, size_t count);

}  // namespace velmora
