#include "evaluation/name_score.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;

// Grid numbers by luck class: 1 "吉", 17 "半吉", 2 "凶", 82 none.
constexpr FiveGrids kAllLucky{1, 1, 1, 1, 1};        // base 100
constexpr FiveGrids kAllUnlucky{2, 2, 2, 2, 2};      // base 59
constexpr FiveGrids kNoClass{0, 0, 0, 0, 0};         // base 0
constexpr FiveGrids kLinXiaoming{9, 11, 11, 9, 19};  // 林小明: base 79

const BirthTime kStartUpBirth{2015, 1, 1, 8};  // adjustment 17

TEST(GridPoints, EachClassOfEachGrid) {
  struct Case {
    Grid grid;
    int lucky, halfLucky, unlucky;
  };
  const std::vector<Case> cases = {
      {Grid::Person, 100, 80, 60},
      {Grid::Earth, 100, 85, 60},
      {Grid::Outer, 100, 70, 50},
      {Grid::Total, 100, 87, 65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridPoints(c.grid, G("吉")), c.lucky);
    EXPECT_EQ(GridPoints(c.grid, G("半吉")), c.halfLucky);
    EXPECT_EQ(GridPoints(c.grid, G("凶")), c.unlucky);
    // Exact text equality: no trimming, no substring match.
    for (const std::string& other : {std::string(), G("吉 "), G(" 凶"), G("大吉"), G("吉凶"), std::string("\xBC")}) {
      EXPECT_EQ(GridPoints(c.grid, other), 0) << testing::U(other);
    }
  }
}

TEST(BaseScore, WeightedMeanOfFourGrids) {
  struct Case {
    FiveGrids grids;
    int base;
  };
  const std::vector<Case> cases = {
      {kAllLucky, 100},
      {{1, 17, 17, 17, 17}, 81},  // (240 + 170 + 140 + 261) / 10
      {kAllUnlucky, 59},          // 59.5 truncated
      {kLinXiaoming, 79},         // (300 + 200 + 100 + 195) / 10 = 79.5
      {{2, 1, 17, 2, 82}, 57},    // 300 + 170 + 100 + 0
      // No entry below 1 or above 81, and no wrap-around from 82 to 1.
      {kNoClass, 0},
      {{-1, -1, -5, 82, 163}, 0},
      // The heaven grid takes no part.
      {{82, 1, 1, 1, 1}, 100},
      {{2, 1, 1, 1, 1}, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseScore(c.grids), c.base)
        << c.grids.person << " " << c.grids.earth << " " << c.grids.outer << " " << c.grids.total;
  }
}

TEST(BirthDateAdjustment, BaseYearsAndDateTerms) {
  struct Case {
    int year, month, day;
    int adjustment;
  };
  const std::vector<Case> cases = {
      {2008, 3, 20, 13},  // trunc(-5 / 3) is -1, not -2
      {2015, 1, 1, 17},
      {1995, 8, 20, 11},
      {1995, 3, 10, 12},
      {1980, 12, 31, 24},  // 1980 still takes 1970
      // Month 7 day 15: day must exceed 15 for the first formula.
      {2000, 7, 15, 12},
      {2000, 7, 16, 14},
      {2008, 8, 14, 9},
      {2008, 6, 15, 11},
      // Decade rows: a year ending in 0 closes its row.
      {1981, 6, 15, 4},
      {1990, 6, 15, 13},
      {2010, 6, 15, 13},
      {2011, 6, 15, 4},
      {2020, 6, 15, 13},
      // After 2020 the rows go on by decades.
      {2021, 6, 15, 4},
      {2025, 6, 15, 8},
      {2030, 6, 15, 13},
      {2031, 6, 15, 4},
      {2125, 6, 15, 8},
      // Empty fields read as 0: the year term alone is -1970.
      {0, 0, 0, -1956},
      {-5, -5, -5, -1955},
      {1, 1, 1, -1957},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BirthDateAdjustment(c.year, c.month, c.day), c.adjustment) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(ExactBirthDateAdjustment(c.year, c.month, c.day), c.adjustment);
  }
}

TEST(BirthDateAdjustment, ExtremeFieldsDoNotOverflow) {
  // Exact over 64 bits; the int form saturates.
  EXPECT_EQ(ExactBirthDateAdjustment(INT_MIN, 6, 15), int64_t{INT_MIN} - 1970 + 3);
  EXPECT_EQ(BirthDateAdjustment(INT_MIN, 6, 15), INT_MIN);
  EXPECT_EQ(ExactBirthDateAdjustment(INT_MAX, INT_MAX, INT_MAX), int64_t{2863311528});
  EXPECT_EQ(BirthDateAdjustment(INT_MAX, INT_MAX, INT_MAX), INT_MAX);
  EXPECT_EQ(ExactBirthDateAdjustment(INT_MIN, INT_MIN, INT_MIN), int64_t{715825926});
  EXPECT_EQ(BirthDateAdjustment(INT_MAX, 6, 15), 10);
}

TEST(ScoreName, BirthDate) {
  struct Case {
    FiveGrids grids;
    BirthTime birth;
    std::string score;
  };
  const std::vector<Case> cases = {
      {kLinXiaoming, {2008, 3, 20, 0}, "92"},
      {kLinXiaoming, kStartUpBirth, "96"},
      {kAllUnlucky, kStartUpBirth, "76"},
      // The hour takes no part.
      {kAllUnlucky, {2015, 1, 1, 23}, "76"},
      // Above 100 before the cap.
      {kAllLucky, kStartUpBirth, "100"},
      {kAllLucky, {2020, 12, 31, 0}, "100"},
      // A birth year after 2020 still gives a number.
      {kAllUnlucky, {2025, 6, 15, 0}, "67"},
      {kAllUnlucky, {2030, 6, 15, 0}, "72"},
      {kAllUnlucky, {2031, 6, 15, 0}, "63"},
      // Empty boxes read as 0, and numbers of any size.
      {kAllUnlucky, {0, 0, 0, 0}, "-1897"},
      {kAllUnlucky, {-5, -5, -5, 0}, "-1896"},
      {kAllUnlucky, {INT_MAX, INT_MAX, INT_MAX, 0}, "100"},
      {kAllUnlucky, {INT_MIN, 6, 15, 0}, std::to_string(59 + int64_t{INT_MIN} - 1970 + 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScoreName(c.grids, G("小明"), "", c.birth, RunFlags{}, std::nullopt), c.score)
        << c.birth.year << "-" << c.birth.month << "-" << c.birth.day;
  }
}

// Elements used below: 杰 木, 明 水, 丽 火; 叉 has none.
TEST(ScoreName, ElementRuleAndCap) {
  const std::string woodFire = G("木  火  ");
  const std::string metal = G("金  ");
  const std::string fire = G("火  ");
  struct Case {
    const char* what;
    int lastRunGivenLength;
    std::string missing;
    std::string given;
    FiveGrids grids;
    std::string score;
  };
  const std::vector<Case> cases = {
      {"no run yet: only the cap", 0, "", "小明", kAllLucky, "100"},
      {"no run yet: a matching element changes nothing", 0, woodFire, "小杰", kAllUnlucky, "76"},
      {"nothing missing: cap at 100", 1, "", "小明", kAllLucky, "100"},
      {"nothing missing: low score kept", 2, "", "小明", kAllUnlucky, "76"},
      {"last character has the first missing element", 2, woodFire, "小杰", kNoClass, "100"},
      {"last character has the first missing element", 2, woodFire, "小杰", kAllLucky, "100"},
      {"one-character name matches", 1, woodFire, "杰", kAllUnlucky, "100"},
      {"last character differs: capped at 99", 2, woodFire, "小明", kAllLucky, "99"},
      {"last character differs: low score kept", 2, woodFire, "小明", kAllUnlucky, "76"},
      {"only the first missing element counts", 2, woodFire, "小丽", kAllLucky, "99"},
      {"only the first missing element counts", 2, fire, "小丽", kNoClass, "100"},
      {"second character decides after a two-character run", 2, woodFire, "小杰明", kAllUnlucky, "99"},
      {"second character decides after a two-character run", 2, woodFire, "小杰明", kNoClass, "99"},
      {"second character ignored after a one-character run", 1, woodFire, "小杰明", kAllUnlucky, "76"},
      {"second character ignored after a one-character run", 1, woodFire, "小杰明", kAllLucky, "99"},
      {"a character without element never matches", 2, metal, "小叉", kAllLucky, "99"},
      {"an empty given name never matches", 2, metal, "", kAllLucky, "99"},
  };
  for (const Case& c : cases) {
    RunFlags flags;
    flags.lastRunGivenLength = c.lastRunGivenLength;
    EXPECT_EQ(ScoreName(c.grids, G(c.given), c.missing, kStartUpBirth, flags, std::nullopt), c.score)
        << c.what << ": " << c.given;
  }
}

TEST(ScoreName, SingleBytesInTheGivenNameNeverMatch) {
  RunFlags flags;
  flags.lastRunGivenLength = 2;
  for (const std::string& given : {std::string("x"), std::string("\xBD"), G("杰") + "x", "x" + G("杰") + "x"}) {
    EXPECT_EQ(ScoreName(kAllLucky, given, G("木  "), kStartUpBirth, flags, std::nullopt), "99") << testing::U(given);
  }
}

TEST(ScoreName, AfterAFixedCharacterRunARowKeepsItsOwnScoreText) {
  RunFlags flags;
  flags.fixedCharacterUsed = true;
  flags.lastRunGivenLength = 2;
  for (const std::string& rowScore : {G("92分"), std::string("abc"), std::string(), std::string(" 7 "), G("木")}) {
    EXPECT_EQ(ScoreName(kAllLucky, G("小杰"), G("木  "), kStartUpBirth, flags, rowScore), rowScore);
    EXPECT_EQ(ScoreName(kNoClass, G("小明"), "", BirthTime{0, 0, 0, 0}, flags, rowScore), rowScore);
  }
}

// The two requests that are not a row's: the analyse button after runs with
// and without the fixed character, and a row before any such run.
TEST(ScoreName, WithoutARowOrBeforeAFixedCharacterRunTheScoreIsComputed) {
  struct Case {
    const char* what;
    bool fixedCharacterUsed;
    std::optional<std::string> rowScore;
    std::string score;
  };
  const std::vector<Case> cases = {
      {"analyse button after a fixed-character run", true, std::nullopt, "76"},
      {"analyse button before any fixed-character run", false, std::nullopt, "76"},
      {"a row before any fixed-character run", false, G("92分"), "76"},
  };
  for (const Case& c : cases) {
    RunFlags flags;
    flags.fixedCharacterUsed = c.fixedCharacterUsed;
    const std::optional<std::string_view> rowScore =
        c.rowScore ? std::optional<std::string_view>(*c.rowScore) : std::nullopt;
    EXPECT_EQ(ScoreName(kAllUnlucky, G("小明"), "", kStartUpBirth, flags, rowScore), c.score) << c.what;
  }
}

}  // namespace
}  // namespace velmora
