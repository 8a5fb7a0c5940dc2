#include "evaluation/five_grids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;

void ExpectGrids(const FiveGrids& actual, const FiveGrids& expected, const std::string& label) {
  EXPECT_EQ(actual.heaven, expected.heaven) << label;
  EXPECT_EQ(actual.person, expected.person) << label;
  EXPECT_EQ(actual.earth, expected.earth) << label;
  EXPECT_EQ(actual.outer, expected.outer) << label;
  EXPECT_EQ(actual.total, expected.total) << label;
}

// Stroke counts used below: 林 8, 小 3, 明 8, 欧 15, 阳 17, 国 11; 吃 has no entry.
TEST(ComputeFiveGrids, NameShapes) {
  struct Case {
    std::string family;
    std::string given;
    FiveGrids grids;
  };
  const std::vector<Case> cases = {
      // One-character family and given name: the outer grid is the constant 2
      // and the total carries the earth grid's +1.
      {"林", "明", {9, 16, 9, 2, 17}},
      {"林", "小明", {9, 11, 11, 9, 19}},
      {"林", "小国", {9, 11, 14, 12, 22}},
      // A character missing from the table enters every rule as -1.
      {"林", "吃", {9, 7, 0, 2, 8}},
      {"吃", "明", {0, 7, 9, 2, 8}},
      {"林", "吃明", {9, 7, 7, 9, 15}},
      // A two-character family name: no +1 on heaven, the person grid takes
      // its first character, and the outer grid is no longer constant.
      {"欧阳", "明", {32, 23, 9, 9, 41}},
      {"欧阳", "小明", {32, 18, 11, 9, 43}},
      // A three-character given name: only its first and last characters count.
      {"林", "小国明", {9, 11, 11, 9, 19}},
      {"林", "小吃明", {9, 11, 11, 9, 19}},
      {"林", "明国小", {9, 16, 11, 4, 19}},
      // A three-character family name: the middle one does not count.
      {"欧国阳", "明", {32, 23, 9, 9, 41}},
  };
  for (const Case& c : cases) {
    ExpectGrids(ComputeFiveGrids(G(c.family), G(c.given)), c.grids, c.family + c.given);
  }
}

TEST(ComputeFiveGrids, TextsThatAreNotNames) {
  struct Case {
    std::string family;
    std::string given;
    FiveGrids grids;
  };
  const std::string lin = G("林");
  const std::vector<Case> cases = {
      // Nothing is a table key: every lookup is -1, and the byte lengths still
      // pick the rules (2 + 2 bytes make the outer grid 2).
      {"", "", {-2, -2, -2, 0, -4}},           {lin, "", {9, 7, -2, 0, 6}},  {"", G("明"), {-2, 7, 9, 9, 7}},
      {"ab", "cd", {0, -2, 0, 2, -1}},         {lin, "x", {9, 7, -2, 0, 6}}, {lin, "\xC3", {9, 7, -2, 0, 6}},
      {lin, G("明") + "x", {9, 16, 7, 0, 15}},
  };
  for (const Case& c : cases) {
    ExpectGrids(ComputeFiveGrids(c.family, c.given), c.grids, testing::U(c.family) + "|" + testing::U(c.given));
  }
}

TEST(ComputeFiveGrids, HugeNamesOnlyReadTheirEnds) {
  const std::string middle(10000, '\xB0');
  const FiveGrids grids = ComputeFiveGrids(G("欧") + middle + G("阳"), G("小") + middle + G("明"));
  ExpectGrids(grids, {32, 18, 11, 9, 43}, "10,000-byte names");
}

TEST(ComputeThreeTalents, PersonTalentFollowsTheDecimalTextLength) {
  struct Case {
    int person;
    int talent;
  };
  const std::vector<Case> cases = {
      {16, 6},    {25, 15},  {10, 0},   {99, 89},   {7, 7},     {0, 0}, {105, 105},
      {100, 100}, {-1, -11}, {-9, -19}, {-10, -10}, {-11, -11}, {9, 9},
  };
  for (const Case& c : cases) {
    const FiveGrids grids{4, c.person, 5, 6, 7};
    const ThreeTalentNumbers talents = ComputeThreeTalents(grids);
    EXPECT_EQ(talents.person, c.talent) << "person grid " << c.person;
    EXPECT_EQ(talents.heaven, 4);
    EXPECT_EQ(talents.earth, 5);
  }
}

TEST(ComputeThreeTalents, OfNames) {
  struct Case {
    std::string given;
    ThreeTalentNumbers talents;
  };
  const std::vector<Case> cases = {{"明", {9, 6, 9}}, {"小明", {9, 1, 11}}};
  for (const Case& c : cases) {
    const ThreeTalentNumbers talents = ComputeThreeTalents(ComputeFiveGrids(G("林"), G(c.given)));
    EXPECT_EQ(talents.heaven, c.talents.heaven) << c.given;
    EXPECT_EQ(talents.person, c.talents.person) << c.given;
    EXPECT_EQ(talents.earth, c.talents.earth) << c.given;
  }
}

}  // namespace
}  // namespace velmora
