#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/constellation.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

std::string SignOf(int month, int day) {
  const ConstellationSign* sign = FindConstellationSign(month, day);
  return sign ? U(sign->name) : "";
}

TEST(Constellation, RangeEdges) {
  struct Row {
    int month, day;
    const char* sign;
  };
  const Row rows[] = {
      {3, 21, "白羊座"},
      {3, 20, "双鱼座"},
      {4, 20, "白羊座"},
      {4, 21, "金牛座"},
      {5, 21, "金牛座"},
      {5, 22, "双子座"},
      {6, 21, "双子座"},
      {6, 22, "巨蟹座"},
      {7, 22, "巨蟹座"},
      {7, 23, "狮子座"},
      {8, 23, "狮子座"},
      {8, 24, "处女座"},
      {9, 23, "处女座"},
      {9, 24, "天秤座"},
      {10, 23, "天秤座"},
      {10, 24, "天蝎座"},
      {11, 22, "天蝎座"},
      {11, 23, "射手座"},
      {12, 21, "射手座"},
      {12, 22, "摩羯座"},
      {1, 20, "摩羯座"},
      {1, 21, "水瓶座"},
      {2, 19, "水瓶座"},
      {2, 20, "双鱼座"},
      // Day counts are not checked against the month.
      {2, 30, "双鱼座"},
      {2, 99, "双鱼座"},
      {4, 0, "白羊座"},
      {4, -3, "白羊座"},
      {3, 31, "白羊座"},
      {3, 40, "白羊座"},
      {3, -5, "双鱼座"},
      {12, INT_MAX, "摩羯座"},
      {1, INT_MIN, "摩羯座"},
      // Months outside 1..12 match nothing.
      {13, 5, ""},
      {0, 10, ""},
      {-1, 20, ""},
      {INT_MIN, INT_MIN, ""},
      {INT_MAX, 1, ""},
  };
  for (const Row& r : rows) EXPECT_EQ(SignOf(r.month, r.day), r.sign) << r.month << "/" << r.day;
}

TEST(Constellation, ResultText) {
  EXPECT_EQ(U(LookUpConstellation(3, 21)),
            "3月21日\r\n白羊座\r\n勇敢\r\n\r\n3月21日～4月20日 主宰行星：火星 属性：火相星座 "
            "\r\n\r\n是一个：感情起伏较快的人");
  EXPECT_EQ(U(LookUpConstellation(10, 24)),
            "10月24日\r\n天蝎座\r\n占有\r\n\r\n10月24日～11月22日主宰行星：火星和冥王星属性："
            "水相星座\r\n\r\n是一个：有强烈欲望的人");
  EXPECT_EQ(U(LookUpConstellation(4, 21)),
            "4月21日\r\n金牛座\r\n古典\r\n\r\n4月20日～5月20日 守护星：金星 属性：土相星座\r\n\r\n"
            "是一个：忠诚踏实能吃苦，就是有些憨憨的，喜欢稍平淡的生活。");
  EXPECT_EQ(U(LookUpConstellation(1, 21)),
            "1月21日\r\n水瓶座\r\n多变\r\n\r\n1月21日～2月19日 主宰行星：天王星 属性：风相星座 "
            "\r\n\r\n是一个：反应多变的人");
  // The month and day are printed as passed.
  EXPECT_EQ(U(LookUpConstellation(13, 5)), "13月5日\r\n\r\n");
  EXPECT_EQ(U(LookUpConstellation(0, 10)), "0月10日\r\n\r\n");
  EXPECT_EQ(U(LookUpConstellation(-1, -2)), "-1月-2日\r\n\r\n");
  EXPECT_EQ(U(LookUpConstellation(INT_MIN, INT_MAX)), "-2147483648月2147483647日\r\n\r\n");
  EXPECT_EQ(U(LookUpConstellation(2, 30)).rfind("2月30日\r\n双鱼座\r\n善良\r\n", 0), 0u);
}

TEST(Constellation, TextsAreGbkWithFullWidthTilde) {
  for (const ConstellationSign& sign : ConstellationSigns()) {
    EXPECT_EQ(sign.name.size(), 6u) << U(sign.name);
    EXPECT_NE(sign.description.find("\xA1\xAB"), std::string::npos) << U(sign.name);
    EXPECT_EQ(G(U(sign.description)), sign.description);
  }
}

TEST(Constellation, EveryDayOfTheYearHasOneSignInCalendarOrder) {
  const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::string> seen;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= days[month - 1]; ++day) {
      const std::string sign = SignOf(month, day);
      ASSERT_FALSE(sign.empty()) << month << "/" << day;
      if (seen.empty() || seen.back() != sign) seen.push_back(sign);
    }
  }
  const std::vector<std::string> expected = {"摩羯座", "水瓶座", "双鱼座", "白羊座", "金牛座", "双子座", "巨蟹座",
                                             "狮子座", "处女座", "天秤座", "天蝎座", "射手座", "摩羯座"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace velmora
