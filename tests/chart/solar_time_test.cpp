#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/birth_chart.h"
#include "knowledge/cycle_elements.h"
#include "platform/calendar.h"
#include "platform/calendar_places.h"
#include "platform/calendar_solar.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

std::string G(std::string_view utf8) { return Utf8ToGbk(utf8).value(); }
std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

std::string Text(const CivilDateTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

// Summer time of 1986-1991, from the public record (clocks went forward at
// 2:00 on the first day and back at 2:00 on the last).
TEST(SolarTime, ChinaSummerTime) {
  const std::pair<CivilDateTime, bool> cases[] = {
      {{1986, 5, 4, 1, 59}, false}, {{1986, 5, 4, 2, 0}, true},    {{1986, 9, 14, 1, 59}, true},
      {{1986, 9, 14, 2, 0}, false}, {{1988, 4, 17, 1, 59}, false}, {{1988, 4, 17, 3, 0}, true},
      {{1988, 9, 11, 1, 30}, true}, {{1988, 9, 11, 2, 0}, false},  {{1989, 4, 16, 2, 0}, true},
      {{1989, 9, 17, 1, 59}, true}, {{1990, 4, 15, 1, 59}, false}, {{1991, 9, 15, 1, 59}, true},
      {{1991, 9, 15, 2, 0}, false}, {{1985, 7, 1, 12, 0}, false},  {{1992, 7, 1, 12, 0}, false},
      {{1987, 4, 12, 2, 0}, true},  {{1987, 4, 11, 12, 0}, false},
  };
  for (const auto& [clock, summer] : cases) EXPECT_EQ(InChinaSummerTime(clock), summer) << Text(clock);
}

// True solar time: the equation of time of each date is the almanac's
// (within its rounding), the longitude counts 4 minutes a degree from 120° E.
TEST(SolarTime, TrueSolarTimeEastWestSummerAndDayChange) {
  struct Case {
    const char* name;
    CivilDateTime clock;
    double longitude;
    const char* standard;
    const char* trueSolar;
  };
  const Case cases[] = {
      // Harbin, east: +26.5 min of longitude, +16.4 min of the equation.
      {"east", {2024, 11, 3, 12, 0}, 126.62, "2024-11-03 12:00", "2024-11-03 12:43"},
      // Urumqi, west: -129.5 min, equation -14.2 min.
      {"west", {2024, 2, 11, 8, 30}, 87.63, "2024-02-11 08:30", "2024-02-11 06:06"},
      // Summer time: the clock was an hour ahead; equation +2.3 min on June 1.
      {"summer time", {1988, 6, 1, 10, 0}, 120.0, "1988-06-01 09:00", "1988-06-01 09:02"},
      // Just after midnight in the west is the evening before.
      {"day change", {2024, 2, 11, 0, 30}, 87.63, "2024-02-11 00:30", "2024-02-10 22:06"},
      {"west of Greenwich", {2024, 11, 3, 12, 0}, -60.0, "2024-11-03 12:00", "2024-11-03 00:16"},
  };
  for (const Case& c : cases) {
    const SolarTimeReading r = TrueSolarTime(c.clock, c.longitude);
    EXPECT_EQ(Text(r.standard), c.standard) << c.name;
    EXPECT_EQ(Text(r.trueSolar), c.trueSolar) << c.name;
  }
}

// The chart reads the day and hour from true solar time, the year and month
// from the moment; the clock line says which clock it read.
TEST(SolarTime, ChartAtAPlace) {
  LoadCycleElementTable();
  // 00:30 in Urumqi is 22:06 of the day before: the 亥 hour of 2024-02-10.
  BirthTime birth{2024, 2, 11, 0, 30};
  birth.longitude = 87.63;
  const BirthChart there = ComputeBirthChart(birth);
  const BirthChart before = ComputeBirthChart(BirthTime{2024, 2, 10, 22, 6});
  EXPECT_EQ(there.pillars, before.pillars);
  // 22:30 in Harbin is 23:13 true solar time: the 子 hour of the next day.
  BirthTime late{2024, 11, 3, 22, 30};
  late.longitude = 126.62;
  EXPECT_EQ(ComputeBirthChart(late).pillars, ComputeBirthChart(BirthTime{2024, 11, 4, 0, 0}).pillars);
  // 立春 2024 at 16:27 Beijing time holds for the month wherever the birth.
  BirthTime spring{2024, 2, 4, 16, 30};
  spring.longitude = 87.63;
  EXPECT_EQ(U(ComputeBirthChart(spring).pillars[1]), "丙寅");

  birth.place = G("新疆维吾尔自治区 乌鲁木齐市");
  EXPECT_EQ(U(BirthClockLine(birth)),
            "出生时间：北京时间 00:30；出生地：新疆维吾尔自治区 乌鲁木齐市；真太阳时 2月10日 22:06（经度 87.6°，均时差 "
            "-14 分）");
  BirthTime summer{1988, 6, 1, 10, 0};
  summer.longitude = 120.0;
  EXPECT_EQ(U(BirthClockLine(summer)),
            "出生时间：北京时间 10:00（夏令时，北京标准时间 09:00）；真太阳时 09:02（经度 120.0°，均时差 +2 分）");
  EXPECT_EQ(U(BirthClockLine(BirthTime{2024, 2, 4, 16, 30})),
            "出生时间：北京时间 16:30（未选出生地：按北京时间排八字，未换算真太阳时）");
  // The hint beside a place box is the line's true solar part alone, and
  // nothing without a place or an hour.
  EXPECT_EQ(U(TrueSolarTimeText(summer)), "真太阳时 09:02（经度 120.0°，均时差 +2 分）");
  EXPECT_EQ(TrueSolarTimeText(BirthTime{2024, 2, 4, 16, 30}), "");
  BirthTime noHour = birth;
  noHour.hourKnown = false;
  EXPECT_EQ(TrueSolarTimeText(noHour), "");
}

TEST(Places, LookUp) {
  ASSERT_GT(PlaceTable().size(), 2500u);
  struct Case {
    const char* query;
    const char* first;  // empty: nothing found
    bool exact;
  };
  const Case cases[] = {
      {"乌鲁木齐", "新疆维吾尔自治区 乌鲁木齐市", true},
      {"乌鲁木齐市", "新疆维吾尔自治区 乌鲁木齐市", true},
      {"新疆 天山区", "新疆维吾尔自治区 乌鲁木齐市 天山区", true},
      {"  黄浦区 ", "上海市 黄浦区", true},
      {"哈尔滨", "黑龙江省 哈尔滨市", true},
      {"木齐", "新疆维吾尔自治区 乌鲁木齐市", false},
      {"不存在的地方", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    const std::vector<PlaceMatch> found = FindPlaces(G(c.query), 5);
    if (*c.first == '\0') {
      EXPECT_TRUE(found.empty()) << c.query;
      continue;
    }
    ASSERT_FALSE(found.empty()) << c.query;
    EXPECT_EQ(U(PlaceName(*found.front().place)), c.first) << c.query;
    EXPECT_EQ(found.front().exact, c.exact) << c.query;
  }
  const Place& urumqi = *FindPlaces(G("乌鲁木齐"), 1).front().place;
  EXPECT_EQ(urumqi.code, 650100);
  EXPECT_NEAR(urumqi.longitude, 87.6, 0.1);
  EXPECT_NEAR(urumqi.latitude, 43.8, 0.1);
  // Every place lies within China's bounds; a stray byte in a query finds nothing and does no harm.
  for (const Place& p : PlaceTable()) {
    EXPECT_TRUE(p.longitude > 73 && p.longitude < 136 && p.latitude > 3 && p.latitude < 54) << p.code;
  }
  EXPECT_TRUE(FindPlaces(std::string("\xB8"), 5).empty());
  // Naming one place: 乌鲁木齐 the city (its county 乌鲁木齐县 lies inside it);
  // 朝阳 is a city in 辽宁 and districts elsewhere, so it names none until narrowed.
  const std::pair<const char*, const char*> resolved[] = {{"乌鲁木齐", "新疆维吾尔自治区 乌鲁木齐市"},
                                                          {"朝阳", ""},
                                                          {"北京 朝阳", "北京市 朝阳区"},
                                                          {"辽宁 朝阳市", "辽宁省 朝阳市"},
                                                          {"木齐县", "新疆维吾尔自治区 乌鲁木齐市 乌鲁木齐县"},
                                                          {"火星", ""}};
  for (const auto& [query, name] : resolved) {
    const Place* place = ResolvePlace(G(query));
    EXPECT_EQ(place ? U(PlaceName(*place)) : "", name) << query;
  }
  EXPECT_EQ(FindPlaces(G("区"), 3).size(), 3u);
}

}  // namespace
}  // namespace velmora
