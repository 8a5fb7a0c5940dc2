#include "chart/birth_chart.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "knowledge/cycle_elements.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

std::string G(std::string_view utf8) { return Utf8ToGbk(utf8).value(); }
std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

std::array<std::string, 4> Pillars(const char* y, const char* m, const char* d, const char* h) {
  return {G(y), G(m), G(d), G(h)};
}

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadCycleElementTable();
    ASSERT_FALSE(LookUpCycleElements(1).empty()) << "the cycle-element table is empty";
  }
};

struct PillarCase {
  std::array<std::string, 4> pillars;
  const char* elementText;
  std::array<int, 5> counts;  // 金 木 水 火 土
  const char* missingText;
};

TEST_F(ChartTest, ElementsCountsAndMissingOfGivenPillars) {
  const PillarCase cases[] = {
      {Pillars("甲子", "乙丑", "丙寅", "丁卯"), "木,水,木,土,火,木,火,木,", {0, 4, 1, 2, 1}, "金  "},
      // All five present.
      {Pillars("庚午", "甲子", "戊辰", "丙寅"), "金,火,木,水,土,土,火,木,", {1, 2, 1, 2, 2}, ""},
      // Two missing, listed in element order whatever the pillar order.
      {Pillars("丁卯", "戊辰", "甲午", "丙寅"), "火,木,土,土,木,火,火,木,", {0, 3, 0, 3, 2}, "金  水  "},
      // A pillar outside the sixty terms (wrong parity, empty, stray bytes)
      // adds nothing, so the counts fall short of 8.
      {Pillars("甲子", "甲丑", "", "乙丑"), "木,水,木,土,", {0, 2, 1, 0, 1}, "金  火  "},
      {{std::string("xy"), G("甲子 "), G("甲"), std::string(1, '\xB8')}, "", {0, 0, 0, 0, 0}, "金  木  水  火  土  "},
  };
  for (const PillarCase& c : cases) {
    SCOPED_TRACE(U(c.pillars[0] + c.pillars[1] + c.pillars[2] + c.pillars[3]));
    const BirthChart chart = ChartOfPillars(c.pillars);
    EXPECT_EQ(chart.pillars, c.pillars);
    EXPECT_EQ(U(chart.elementText), c.elementText);
    EXPECT_EQ(chart.counts, c.counts);
    EXPECT_EQ(U(chart.missingText), c.missingText);
  }
  EXPECT_EQ(ChartOfPillars(Pillars("丁卯", "戊辰", "甲午", "丙寅")).missingText.size(), 8u);
}

TEST_F(ChartTest, LinesOfAChartWithOneMissingElement) {
  const ChartLines lines = ChartLinesOf(ChartOfPillars(Pillars("甲子", "乙丑", "丙寅", "丁卯")), G("鼠"));
  EXPECT_EQ(U(lines.zodiac), "属相：鼠\r\n");
  EXPECT_EQ(U(lines.pillars), "四柱：甲子年 乙丑月 丙寅日 丁卯时\r\n");
  EXPECT_EQ(U(lines.eightCharacters), "八字：甲子 乙丑 丙寅 丁卯\r\n");
  EXPECT_EQ(U(lines.pillarElements), "五行：木,水,木,土,火,木,火,木,\r\n");
  EXPECT_EQ(U(lines.nayin), "纳音：海中金 海中金 炉中火 炉中火\r\n");
  EXPECT_EQ(U(lines.elementText), "五行： 木,水,木,土,火,木,火,木,\r\n");
  EXPECT_EQ(U(lines.counts), "五行个数： 金：0个  木：4个  水：1个  火：2个  土：1个\r\n");
  EXPECT_EQ(U(lines.missing), "五行缺：金  \r\n");
  EXPECT_EQ(U(lines.favourable), "此喜用神为:金  \r\n");
}

TEST_F(ChartTest, LinesWhenNothingIsMissing) {
  const ChartLines lines = ChartLinesOf(ChartOfPillars(Pillars("庚午", "甲子", "戊辰", "丙寅")), "");
  EXPECT_EQ(U(lines.zodiac), "属相：\r\n");
  EXPECT_EQ(U(lines.missing), "五行缺：\r\n");
  EXPECT_EQ(U(lines.favourable), "此喜用神：生辰八字不缺\r\n");
}

// A pillar without a NaYin leaves its place empty: two blanks in a row in
// the middle, nothing at either end.
TEST(NaYinTextTest, EmptyNamesInTheMiddleAndAtTheEnds) {
  const std::pair<std::array<std::string, 4>, const char*> cases[] = {
      {Pillars("甲子", "丙寅", "戊辰", "庚午"), "海中金 炉中火 大林木 路旁土"},
      {Pillars("甲子", "", "戊辰", "庚午"), "海中金  大林木 路旁土"},
      {Pillars("甲子", "甲丑", "", "庚午"), "海中金   路旁土"},
      {Pillars("", "丙寅", "戊辰", "庚午"), "炉中火 大林木 路旁土"},
      {Pillars("甲子", "丙寅", "戊辰", "乙子"), "海中金 炉中火 大林木"},
      {Pillars("", "丙寅", "", ""), "炉中火"},
      {Pillars("", "", "", ""), ""},
  };
  for (const auto& [pillars, expected] : cases) EXPECT_EQ(U(NaYinText(pillars)), expected) << expected;
}

// The whole path from a birth time: the hour after 立春 2024 (16:27).
TEST_F(ChartTest, ChartOfABirthTime) {
  const BirthTime birth{2024, 2, 4, 17};
  const BirthChart chart = ComputeBirthChart(birth);
  const ChartLines lines = ComputeChartLines(birth, chart);
  EXPECT_EQ(U(lines.zodiac), "属相：龙\r\n");
  EXPECT_EQ(U(lines.pillars), "四柱：甲辰年 丙寅月 戊戌日 辛酉时\r\n");
  EXPECT_EQ(U(lines.nayin), "纳音：覆灯火 炉中火 平地木 石榴木\r\n");
  EXPECT_EQ(U(lines.elementText), "五行： 木,土,火,木,土,土,金,金,\r\n");
  EXPECT_EQ(U(lines.counts), "五行个数： 金：2个  木：2个  水：0个  火：1个  土：3个\r\n");
  EXPECT_EQ(U(lines.favourable), "此喜用神为:水  \r\n");
  EXPECT_EQ(ZodiacAnimalOf(birth), G("龙"));
  const LunarDay lunar = LunarDateOf(birth);
  EXPECT_EQ(lunar.year, 2023);
  EXPECT_EQ(lunar.month, 12);
  EXPECT_EQ(lunar.day, 25);
  EXPECT_FALSE(lunar.leap);
}

// Outside the calendar: empty pillars, so every element is missing, and
// nothing breaks. The zero date-time value (1899-12-30) is outside too.
TEST_F(ChartTest, ChartOutsideTheCalendar) {
  for (const BirthTime& birth : {BirthTime{}, BirthTime{0, 0, 0, 0},
                                 BirthTime{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN}, BirthTime{2101, 1, 1, 0}}) {
    const BirthChart chart = ComputeBirthChart(birth);
    for (const std::string& pillar : chart.pillars) EXPECT_EQ(pillar, "");
    EXPECT_EQ(chart.elementText, "");
    EXPECT_EQ(chart.counts, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(U(chart.missingText), "金  木  水  火  土  ");
    const ChartLines lines = ComputeChartLines(birth, chart);
    EXPECT_EQ(U(lines.zodiac), "属相：\r\n");
    EXPECT_EQ(U(lines.pillars), "四柱：年 月 日 时\r\n");
    EXPECT_EQ(U(lines.eightCharacters), "八字：   \r\n");
    EXPECT_EQ(U(lines.nayin), "纳音：\r\n");
    const LunarDay lunar = LunarDateOf(birth);
    EXPECT_EQ(lunar.year + lunar.month + lunar.day, 0);
    EXPECT_EQ(ZodiacAnimalOf(birth), "");
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A typed date that does not exist is named in plain words; a real one passes.
TEST(BirthTimeProblemTest, SaysWhatIsWrong) {
  const std::pair<BirthTime, const char*> cases[] = {
      {{2024, 2, 29, 8, 0}, ""},
      {{2024, 2, 30, 8, 0}, "没有这一天：2024年2月30日（这个月只有29天）"},
      {{2023, 2, 29, 8, 0}, "没有这一天：2023年2月29日（这个月只有28天）"},
      {{2024, 13, 1, 8, 0}, "没有这个月份：13月"},
      {{0, 0, 0, 0, 0}, "没有这个月份：0月"},
      {{2024, 4, 0, 8, 0}, "没有这一天：2024年4月0日（这个月只有30天）"},
      {{2024, 1, 1, 24, 0}, "时辰应填0到23时，而不是24"},
      {{2024, 1, 1, 23, 60}, "分应填0到59，而不是60"},
      {{INT32_MAX, 12, 31, 23, 59}, ""},
  };
  for (const auto& [birth, expected] : cases) {
    const std::optional<std::string> problem = BirthTimeProblem(birth);
    EXPECT_EQ(problem ? GbkToUtf8Lossy(*problem) : "", expected);
    EXPECT_EQ(IsRealBirthTime(birth), !problem.has_value());
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// 时辰不详: three pillars read at noon, six characters counted, and the lines
// say what cannot be known; the hour and minute fields play no part.
TEST(UnknownHour, ThreePillars) {
  LoadCycleElementTable();
  for (const int32_t hour : {0, 8, 99}) {
    BirthTime birth{2015, 1, 1, hour, 30};
    birth.hourKnown = false;
    birth.longitude = 87.6;  // no hour, so no solar time either
    const BirthChart chart = ComputeBirthChart(birth);
    const BirthChart noon = ComputeBirthChart(BirthTime{2015, 1, 1, 12, 0});
    EXPECT_EQ(chart.pillars[0], noon.pillars[0]);
    EXPECT_EQ(chart.pillars[1], noon.pillars[1]);
    EXPECT_EQ(chart.pillars[2], noon.pillars[2]);
    EXPECT_TRUE(chart.pillars[3].empty());
    EXPECT_EQ(chart.counts[0] + chart.counts[1] + chart.counts[2] + chart.counts[3] + chart.counts[4], 6);
    EXPECT_FALSE(BirthTimeProblem(birth).has_value());
    const ChartLines lines = ComputeChartLines(birth, chart);
    EXPECT_EQ(GbkToUtf8Lossy(lines.pillars), "四柱：甲午年 丙子月 丁丑日 时辰不详\r\n");
    EXPECT_NE(GbkToUtf8Lossy(BirthClockLine(birth)).find("时辰不详"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora
