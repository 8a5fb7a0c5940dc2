#include "evaluation/name_score.h"

#include <algorithm>
#include <limits>

#include "evaluation/evaluation_words.h"
#include "knowledge/elements.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using words::kHalfLucky;
using words::kLucky;
using words::kUnlucky;

struct Points {
  int lucky;
  int halfLucky;
  int unlucky;
};

constexpr Points PointsOf(Grid grid) {
  switch (grid) {
    case Grid::Person: return {100, 80, 60};
    case Grid::Earth: return {100, 85, 60};
    case Grid::Outer: return {100, 70, 50};
    case Grid::Total: return {100, 87, 65};
  }
  return {0, 0, 0};
}

int PointsOfNumber(Grid grid, int number) { return GridPoints(grid, LookUpNumerology(number).luckClass); }

// Element of one character with blanks at both ends removed; empty when it has none.
std::string_view ElementOf(std::string_view character) { return TrimBlanks(LookUpElement(character)); }

}  // namespace

int GridPoints(Grid grid, std::string_view luckClass) {
  const Points points = PointsOf(grid);
  if (luckClass == kLucky) return points.lucky;
  if (luckClass == kHalfLucky) return points.halfLucky;
  if (luckClass == kUnlucky) return points.unlucky;
  return 0;
}

int BaseScore(const FiveGrids& grids) {
  const int weighted = 3 * PointsOfNumber(Grid::Person, grids.person) + 2 * PointsOfNumber(Grid::Earth, grids.earth) +
                       2 * PointsOfNumber(Grid::Outer, grids.outer) + 3 * PointsOfNumber(Grid::Total, grids.total);
  // Non-negative, so integer division truncates exactly like the float mean would.
  return weighted / 10;
}

int64_t ExactBirthDateAdjustment(int32_t year32, int32_t month32, int32_t day32) {
  // 64-bit terms: 32-bit inputs cannot overflow them.
  const int64_t year = year32, month = month32, day = day32;
  // Up to 1980 the base is 1970; after that each decade ending in 0 closes a
  // row (1981-1990 take 1980 ... 2011-2020 take 2010), and the rows go on
  // past 2020 the same way (2021-2030 take 2020).
  const int64_t base = year <= 1980 ? 1970 : (year - 1) / 10 * 10;
  if (month > 6 && day > 15) return (year - base) + (month - 6) + (day - 15) / 3 + 3;
  return (year - base) + (6 - month) + (15 - day) / 3 + 3;
}

int BirthDateAdjustment(int year, int month, int day) {
  const int64_t exact = ExactBirthDateAdjustment(year, month, day);
  return static_cast<int>(std::clamp<int64_t>(exact, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int64_t RawNameScore(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                     const BirthTime& birth, const RunFlags& flags) {
  int64_t score = BaseScore(grids) + ExactBirthDateAdjustment(birth.year, birth.month, birth.day);

  if (flags.lastRunGivenLength == 1 || flags.lastRunGivenLength == 2) {
    const std::string_view firstMissing = missingText.substr(0, 2);
    const auto matchesMissing = [&](std::string_view character) {
      const std::string_view element = ElementOf(character);
      return !element.empty() && element == firstMissing;
    };
    const std::string_view lastCharacter = givenName.size() <= 2 ? givenName : givenName.substr(givenName.size() - 2);

    if (missingText.empty()) {
      score = std::min<int64_t>(score, 100);
    } else if (matchesMissing(lastCharacter)) {
      score = 100;
    } else if (flags.lastRunGivenLength == 2 && givenName.size() >= 4 && matchesMissing(givenName.substr(2, 2))) {
      score = 99;
    } else {
      score = std::min<int64_t>(score, 99);
    }
  }
  return std::min<int64_t>(score, 100);
}

std::string ScoreName(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                      const BirthTime& birth, const RunFlags& flags, std::optional<std::string_view> rowScore) {
  // After a run with a fixed character a row's own text stands, even when it
  // is not a number (its "92分", say): the row shows the score the run gave,
  // boost included. Without a row there is no such score to show.
  if (flags.fixedCharacterUsed && rowScore) return std::string(*rowScore);
  return std::to_string(RawNameScore(grids, givenName, missingText, birth, flags));
}

}  // namespace velmora
