#include "chart/day_master.h"

#include <gtest/gtest.h>

#include <string>

#include "knowledge/cycle_elements.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

std::string G(std::string_view utf8) { return Utf8ToGbk(utf8).value(); }
std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

// Charts worked by hand with the points of the method (month branch 35, day
// branch 15, the other branches and the three stems 10 each).
TEST(DayMaster, WorkedCharts) {
  LoadCycleElementTable();
  struct Case {
    const char* name;
    std::array<const char*, 4> pillars;
    const char* dayMaster;  // stem and element
    int support, total;
    const char* strength;
    const char* favourable;
    const char* unfavourable;
  };
  const Case cases[] = {
      // 丙火 in an 丑 (earth) month: wood 10+10+15+10, fire 10 = 55 of 100,
      // exactly the line of 偏强.
      {"at the strong line", {"甲子", "乙丑", "丙寅", "丁卯"}, "丙火", 55, 100, "偏强", "金、水、土", "木、火"},
      // Every character wood: all 100 points support.
      {"all one element", {"甲寅", "乙卯", "甲寅", "乙卯"}, "甲木", 100, 100, "偏强", "金、火、土", "木、水"},
      // 甲木 in an 酉 (metal) month ringed by metal: only the month stem 乙 helps.
      {"ringed by what controls it", {"庚申", "乙酉", "甲申", "庚午"}, "甲木", 10, 100, "偏弱", "木、水", "金、火、土"},
      // 戊土 in a 午 (fire) month on 辰: 35 + 15 = 50, balanced; the counts
      // are 金3 木1 水1 火1 土2.
      {"balanced", {"甲子", "庚午", "戊辰", "庚申"}, "戊土", 50, 100, "中和", "木、水、火", "金"},
      // Hour unknown: 35 of the 80 known points, 43%.
      {"hour unknown", {"甲子", "乙丑", "丙寅", ""}, "丙火", 35, 80, "偏弱", "木、火", "金、水、土"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BirthChart chart = ChartOfPillars({G(c.pillars[0]), G(c.pillars[1]), G(c.pillars[2]), G(c.pillars[3])});
    const DayMasterReading r = ReadDayMaster(chart);
    ASSERT_TRUE(r.known);
    EXPECT_EQ(U(StemWord(r.stem) + ElementWord(r.element)), c.dayMaster);
    EXPECT_EQ(r.support, c.support);
    EXPECT_EQ(r.support + r.drain, c.total);
    EXPECT_EQ(r.total, c.total);
    EXPECT_EQ(U(StrengthWord(r.strength)), c.strength);
    EXPECT_EQ(U(ElementListWord(r.favourable)), c.favourable);
    EXPECT_EQ(U(ElementListWord(r.unfavourable)), c.unfavourable);
    // The reasons name the day master, the points and the verdict, and say it is tradition.
    std::string all;
    for (const std::string& reason : r.reasons) all += U(reason) + "\n";
    EXPECT_NE(all.find(std::string("日主是") + c.dayMaster), std::string::npos) << all;
    EXPECT_NE(all.find(std::to_string(c.support) + "分"), std::string::npos) << all;
    EXPECT_NE(all.find(std::string("日主") + c.strength), std::string::npos) << all;
    EXPECT_NE(all.find(c.favourable + std::string("，忌")), std::string::npos) << all;
    EXPECT_NE(all.find("传统"), std::string::npos) << all;
    const std::vector<std::string> section = DayMasterSection(r);
    ASSERT_GE(section.size(), 3u);
    EXPECT_EQ(U(section[1]), std::string("日主：") + c.dayMaster + "，" + c.strength);
    EXPECT_EQ(U(section[2]), std::string("喜用：") + c.favourable + "；忌：" + c.unfavourable);
  }
  // The month reason of the first chart: 丑 is earth, which 丙火 feeds.
  const DayMasterReading first = ReadDayMaster(ChartOfPillars({G("甲子"), G("乙丑"), G("丙寅"), G("丁卯")}));
  EXPECT_EQ(U(first.reasons[1]), "生在丑月，月令属土，日主去生它，力量外泄，日主失令。");
}

TEST(DayMaster, NoDayPillarNoReading) {
  for (const std::string& day : {std::string(), G("甲丑"), std::string("xy")}) {
    const DayMasterReading r = ReadDayMaster(ChartOfPillars({G("甲子"), G("乙丑"), day, G("丁卯")}));
    EXPECT_FALSE(r.known);
    EXPECT_TRUE(DayMasterSection(r).empty());
  }
}

}  // namespace
}  // namespace velmora
