// How common a given-name character is for each sex, and a rough estimate of
// how many people share a whole given name (重名). Derived from national
// given-name figures as coarse levels; see docs/insights.md for the cut-offs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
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

// The birth years the bands describe: GBK "1930–2008 年出生者中". The
// figures behind every band above count people born in those years only.
std::string_view PopularityYearsText();

// A given name among the most given of a recent year, from the annual
// national name reports (knowledge/data/recent_names.txt): the latest year
// that lists it for that sex. year 0 when no report lists it.
struct RecentNameMark {
  int year = 0;
  int rank = 0;
  std::string_view source;  // GBK, the report
};
RecentNameMark LookUpRecentName(std::string_view given, bool male);
// GBK "近年热门：2021 年男孩名第 1（《二〇二一年全国姓名报告》）"; empty when unlisted.
std::string RecentNameText(const RecentNameMark& mark, bool male);
// Fast form for the finder: is the two-character name (GbkCodeIndex of each)
// among the recent reports' most given names of that sex. O(1).
bool IsRecentTopName(int firstGbkIndex, int secondGbkIndex, bool male);

}  // namespace velmora
