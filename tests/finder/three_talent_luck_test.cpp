#include "knowledge/three_talent_luck.h"

#include <gtest/gtest.h>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(ThreeTalentLuck, ElementFollowsTheLastDigit) {
  const struct {
    int number;
    const char* element;
  } cases[] = {{1, "木"},  {12, "木"}, {3, "火"},  {24, "火"}, {5, "土"},  {16, "土"}, {7, "金"},
               {38, "金"}, {9, "水"},  {10, "水"}, {0, "水"},  {81, "木"}, {-1, ""},   {-11, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(U(TalentElementText(TalentElementIndex(c.number))), c.element) << c.number;
  }
}

TEST(ThreeTalentLuck, EveryCombinationHasALuckWord) {
  for (int a = 1; a <= 10; a += 2) {
    for (int b = 1; b <= 10; b += 2) {
      for (int c = 1; c <= 10; c += 2) {
        EXPECT_NE(LookUpThreeTalentLuck(a, b, c), TalentLuck::Unknown) << a << ' ' << b << ' ' << c;
      }
    }
  }
}

TEST(ThreeTalentLuck, WordsOfTheTalentsPage) {
  // Heaven, person, earth numbers whose last digits give the elements named.
  const struct {
    int heaven, person, earth;
    const char* luck;
  } cases[] = {
      {1, 1, 1, "大吉"},      // 木木木
      {1, 1, 7, "凶多于吉"},  // 木木金
      {1, 3, 9, "大凶"},      // 木火水
      {9, 1, 9, "大吉"},      // 水木水: 林 + a 4-stroke character, say
      {7, 7, 3, "凶"},        // 金金火
      {5, 7, 3, "凶多于吉"},  // 土金火
      {3, 7, 5, "半吉"},      // 火金土
      {-1, 1, 1, ""},         // a family name without strokes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U(TalentLuckText(LookUpThreeTalentLuck(c.heaven, c.person, c.earth))), c.luck)
        << c.heaven << ' ' << c.person << ' ' << c.earth;
  }
}

}  // namespace
}  // namespace velmora
