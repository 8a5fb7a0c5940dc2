#include "generation/candidate_score.h"

#include <gtest/gtest.h>

#include <climits>

#include "evaluation/name_score.h"
#include "knowledge/elements.h"
#include "test_support.h"

namespace velmora {
namespace {

using testing::G;

TEST(CandidateGrids, OneCharacterGivenNameTotalLeavesOutTheEarthPlusOne) {
  struct Case {
    const char* family;
    const char* given;
    FiveGrids expected;
  };
  const std::vector<Case> cases = {
      {"林", "明", {9, 16, 9, 2, 16}},       // evaluation gives total 17
      {"林", "小明", {9, 11, 11, 9, 19}},    // unchanged
      {"欧阳", "明", {32, 23, 9, 9, 40}},    // evaluation gives total 41
      {"林", "小小明", {9, 11, 11, 9, 19}},  // middle character left out
  };
  for (const auto& test : cases) {
    const FiveGrids grids = CandidateGrids(G(test.family), G(test.given));
    EXPECT_EQ(grids.heaven, test.expected.heaven) << test.family << test.given;
    EXPECT_EQ(grids.person, test.expected.person) << test.family << test.given;
    EXPECT_EQ(grids.earth, test.expected.earth) << test.family << test.given;
    EXPECT_EQ(grids.outer, test.expected.outer) << test.family << test.given;
    EXPECT_EQ(grids.total, test.expected.total) << test.family << test.given;
  }
}

TEST(RawCandidateScore, WeightsTheFourGridsAndAddsTheBirthDate) {
  // 林小明: points 100, 100, 50, 65 -> 79; 2008-3-20 adds 13.
  const FiveGrids grids = CandidateGrids(G("林"), G("小明"));
  EXPECT_EQ(RawCandidateScore(grids, 2008, 3, 20), 92);
  EXPECT_EQ(RawCandidateScore(grids, 2015, 1, 1), 79 + 17);
  // A grid number with no numerology entry earns nothing.
  EXPECT_EQ(RawCandidateScore(FiveGrids{0, 0, 0, 0, 0}, 2015, 1, 1), 17);
}

TEST(RawCandidateScore, ExtremeBirthFieldsStayDefined) {
  const FiveGrids grids = CandidateGrids(G("林"), G("小明"));
  for (const int32_t value : {INT32_MIN, -1, 0, INT32_MAX}) {
    const int64_t score = RawCandidateScore(grids, value, value, value);
    EXPECT_EQ(score, 79 + static_cast<int64_t>(BirthDateAdjustment(value, value, value)));
  }
}

TEST(FixedCharacterBoost, AddsFifteenTwiceThenCaps) {
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {-5, -5}, {0, 0}, {50, 50}, {51, 66}, {55, 70}, {56, 86}, {60, 90}, {69, 99}, {70, 100}, {100, 100}, {500, 100},
  };
  for (const auto& [raw, boosted] : cases) EXPECT_EQ(FixedCharacterBoost(raw), boosted) << raw;
}

TEST(ElementAdjustment, EveryCaseOfOptionLengthAndMissingElement) {
  const std::string metal = G("金");
  const std::string wood = G("木");
  const std::string water = G("水");
  const std::string none;
  struct Case {
    const char* what;
    bool option;
    int length;
    std::string missing, fixed, second, last;
    int64_t in, out;
  };
  const std::vector<Case> cases = {
      // Option on, nothing missing: cap 100 only.
      {"on, none, over", true, 2, none, none, none, none, 120, 100},
      {"on, none, 100 stays", true, 2, none, none, none, none, 100, 100},
      {"on, none, low", true, 1, none, none, none, none, 40, 40},
      // Option on, the fixed character has the missing element: cap 100.
      {"on, fixed matches, 100 stays", true, 3, metal, metal, wood, wood, 100, 100},
      {"on, fixed matches, low stays", true, 2, metal, metal, wood, wood, 40, 40},
      {"on, fixed matches, over", true, 2, metal, metal, none, none, 130, 100},
      // Option on, fixed character does not match: match rule.
      {"on, last matches", true, 2, metal, wood, water, metal, 40, 100},
      {"on, second matches", true, 2, metal, wood, metal, water, 40, 99},
      {"on, neither, 100 -> 99", true, 3, metal, wood, water, water, 100, 99},
      {"on, neither, low stays", true, 1, metal, none, none, none, 60, 60},
      // Option off, one given character.
      {"1, none, 101", false, 1, none, none, none, none, 101, 100},
      {"1, none, 100 stays", false, 1, none, none, none, none, 100, 100},
      {"1, last matches", false, 1, metal, none, metal, metal, 30, 100},
      {"1, second alone does not count", false, 1, metal, none, metal, wood, 30, 30},
      {"1, no match, 100 -> 99", false, 1, metal, none, wood, wood, 100, 99},
      // Option off, two given characters.
      {"2, none, 100 -> 99", false, 2, none, none, none, none, 100, 99},
      {"2, none, 101 -> 100", false, 2, none, none, none, none, 101, 100},
      {"2, none, 99 stays", false, 2, none, none, none, none, 99, 99},
      {"2, none, low stays", false, 2, none, none, none, none, -20, -20},
      {"2, last matches", false, 2, metal, none, wood, metal, 10, 100},
      {"2, second matches", false, 2, metal, none, metal, wood, 10, 99},
      {"2, no match, 150 -> 99", false, 2, metal, none, wood, water, 150, 99},
      {"2, no element on either", false, 2, metal, none, none, none, 80, 80},
      // Option off, three given characters.
      {"3, none, 100 stays", false, 3, none, none, none, none, 100, 100},
      {"3, none, 101 -> 100", false, 3, none, none, none, none, 101, 100},
      {"3, last matches", false, 3, metal, none, wood, metal, 10, 100},
      {"3, second matches", false, 3, metal, none, metal, wood, 10, 99},
      {"3, no match", false, 3, metal, none, wood, wood, 100, 99},
      // The fixed character's element is ignored with the option off.
      {"off ignores fixed", false, 2, metal, metal, wood, wood, 100, 99},
  };
  for (const auto& test : cases) {
    const CandidateElements elements{test.missing, test.fixed, test.second, test.last};
    EXPECT_EQ(ElementAdjustment(test.in, test.option, test.length, elements), test.out) << test.what;
  }
}

TEST(ScoreCandidate, ChainsGridsRawScoreBoostAndElements) {
  const std::string family = G("林");
  const std::string given = G("小明");
  const std::string xiao(TrimBlanks(LookUpElement(G("小"))));
  const std::string ming(TrimBlanks(LookUpElement(G("明"))));
  const std::string de(TrimBlanks(LookUpElement(G("德"))));
  ASSERT_FALSE(xiao.empty());
  ASSERT_FALSE(ming.empty());
  ASSERT_NE(xiao, ming);

  CandidateInputs inputs;
  inputs.familyName = family;
  inputs.givenName = given;
  inputs.givenLength = 2;
  inputs.year = 2008;
  inputs.month = 3;
  inputs.day = 20;
  EXPECT_EQ(ScoreCandidate(inputs).raw, 92);
  EXPECT_EQ(ScoreCandidate(inputs).score, 92);  // nothing missing
  inputs.missingElement = ming;                 // the last character has it
  EXPECT_EQ(ScoreCandidate(inputs).score, 100);
  inputs.missingElement = xiao;  // the second character has it
  EXPECT_EQ(ScoreCandidate(inputs).score, 99);

  // Option on: 92 is boosted to 100; a fixed character of the missing
  // element keeps it, with blanks around the fixed character ignored.
  const std::string fixed = " " + G("德") + " ";
  inputs.fixedOption = true;
  inputs.fixedCharacter = fixed;
  inputs.missingElement = de;
  EXPECT_EQ(ScoreCandidate(inputs).score, 100);
}

}  // namespace
}  // namespace velmora
