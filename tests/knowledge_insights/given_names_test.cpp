#include "knowledge/given_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "gbk_literal.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;

int Index(const char* character) { return GbkCodeIndex(G(character)); }

const RealGivenName* Real(const char* given) {
  const std::string gbk = G(given);
  return LookUpRealGivenName(GbkCodeIndex(gbk.substr(0, 2)), GbkCodeIndex(gbk.substr(2, 2)));
}

// The lists tell a name of today from one of the grandparents and a boy's
// from a girl's; the jieba list's people only show that someone bears it.
TEST(GivenNames, RealNamesCarryTheirEvidence) {
  struct Case {
    const char* given;
    bool listed;
    int decadeAtLeast;  // the last decade among the most given names at least this
    int decadeBelow;    // ... and below this (0: no bound)
    char sex;
  };
  const std::vector<Case> cases = {
      {"浩然", true, 2000, 0, 'm'},    {"宇轩", true, 2020, 0, 'm'},    {"欣悦", true, 2000, 0, 'f'},
      {"秀英", true, 1950, 1980, 'f'}, {"德明", true, 1950, 1980, 'm'}, {"婉仪", false, 0, 1, 0},
  };
  for (const Case& c : cases) {
    const RealGivenName* n = Real(c.given);
    ASSERT_NE(n, nullptr) << c.given;
    EXPECT_EQ(n->listed, c.listed) << c.given;
    EXPECT_GE(n->decade, c.decadeAtLeast) << c.given;
    if (c.decadeBelow != 0) {
      EXPECT_LT(n->decade, c.decadeBelow) << c.given;
    }
    EXPECT_EQ(n->sex, c.sex) << c.given;
    if (!c.listed) {
      EXPECT_GE(n->people, 1) << c.given;
    }
  }
  // Two characters that each read well, side by side, are no name of the data.
  for (const char* given : {"婕欢", "涛浩", "浩晓"}) EXPECT_EQ(Real(given), nullptr) << given;
}

TEST(GivenNames, PlacesOfCharacters) {
  const struct {
    const char* character;
    NamePlace place;
  } cases[] = {
      {"涛", NamePlace::NeverFirst},  {"强", NamePlace::NeverFirst},  {"轩", NamePlace::SeldomFirst},
      {"晓", NamePlace::NeverSecond}, {"小", NamePlace::NeverSecond}, {"浩", NamePlace::Either},
      {"婕", NamePlace::Either},  // too few real names to judge
  };
  for (const auto& c : cases) EXPECT_EQ(LookUpNamePlace(Index(c.character)), c.place) << c.character;
}

TEST(GivenNames, BadIndicesFindNothing) {
  for (int bad : {-1, kGbkCodeCount, kGbkCodeCount + 7}) {
    EXPECT_EQ(LookUpNamePlace(bad), NamePlace::Either);
    EXPECT_TRUE(RealGivenNamesStartingWith(bad).empty());
    EXPECT_EQ(LookUpRealGivenName(bad, Index("然")), nullptr);
    EXPECT_EQ(LookUpRealGivenName(Index("浩"), bad), nullptr);
  }
}

}  // namespace
}  // namespace velmora
