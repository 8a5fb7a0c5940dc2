#include "knowledge/popularity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;
using Band = PopularityBand;

TEST(Popularity, CharacterBandsDependOnSex) {
  struct Case {
    const char* character;
    Band male;
    Band female;
  };
  const std::vector<Case> cases = {
      {"伟", Band::VeryCommon, Band::Common},     {"婷", Band::Uncommon, Band::VeryCommon},
      {"佳", Band::VeryCommon, Band::VeryCommon}, {"翊", Band::Uncommon, Band::Uncommon},
      {"骞", Band::Uncommon, Band::Uncommon},     {"乇", Band::Unknown, Band::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpCharacterPopularity(G(c.character), true), c.male) << c.character;
    EXPECT_EQ(LookUpCharacterPopularity(G(c.character), false), c.female) << c.character;
  }
}

TEST(Popularity, GivenNameEstimates) {
  struct Case {
    const char* given;
    bool male;
    Band band;
  };
  const std::vector<Case> cases = {
      {"伟", true, Band::VeryCommon},  {"子涵", false, Band::VeryCommon}, {"宇轩", true, Band::VeryCommon},
      {"婷", true, Band::Common},      {"翊骞", true, Band::Rare},        {"琪翊", false, Band::Common},
      {"芊骞", false, Band::Rare},     {"芊翊", false, Band::Uncommon},   {"伟乇", true, Band::Unknown},
      {"伟佳宇", true, Band::Unknown},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EstimateGivenNamePopularity(G(c.given), c.male), c.band) << c.given << " " << c.male;
  }
}

// The band edges of a two-character name: level sums 13, 11 and 9.
TEST(Popularity, GivenNameBandEdges) {
  struct Case {
    int first;
    int second;
    Band band;
  };
  const std::vector<Case> cases = {
      {9, 9, Band::VeryCommon}, {7, 6, Band::VeryCommon}, {6, 6, Band::Common}, {5, 6, Band::Common},
      {5, 5, Band::Uncommon},   {4, 5, Band::Uncommon},   {4, 4, Band::Rare},   {0, 0, Band::Rare},
      {-1, 9, Band::Unknown},   {9, -1, Band::Unknown},
  };
  for (const Case& c : cases) {
    const int levels[2] = {c.first, c.second};
    EXPECT_EQ(GivenNameBandOfLevels(levels, 2), c.band) << c.first << "+" << c.second;
  }
  const int none[1] = {-1};
  EXPECT_EQ(GivenNameBandOfLevels(none, 1), Band::Unknown);
  EXPECT_EQ(GivenNameBandOfLevels(none, 0), Band::Unknown);
}

TEST(Popularity, BadInputIsUnknown) {
  const std::vector<std::string> inputs = {"", "a", "ab", "abcd", std::string("\x81", 1), "\xff\xff"};
  for (const std::string& input : inputs) {
    EXPECT_EQ(LookUpCharacterPopularity(input, true), Band::Unknown) << input;
    EXPECT_EQ(EstimateGivenNamePopularity(input, false), Band::Unknown) << input;
  }
  EXPECT_EQ(CharacterPopularityLevel(-1, true), -1);
  EXPECT_EQ(CharacterPopularityLevel(kGbkCodeCount, false), -1);
}

TEST(Popularity, BandWords) {
  EXPECT_EQ(U(PopularityBandText(Band::Unknown)), "无资料");
  EXPECT_EQ(U(PopularityBandText(Band::VeryCommon)), "很常见");
  EXPECT_EQ(U(PopularityBandText(Band::Common)), "常见");
  EXPECT_EQ(U(PopularityBandText(Band::Uncommon)), "少见");
  EXPECT_EQ(U(PopularityBandText(Band::Rare)), "罕见");
}

}  // namespace
}  // namespace velmora
