#include "platform/calendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/gbk.h"

namespace velmora {
namespace {

std::string G(std::string_view utf8) { return Utf8ToGbk(utf8).value(); }
std::string U(std::string_view gbk) { return GbkToUtf8Lossy(gbk); }

// The four pillars as one UTF-8 text, "年 月 日 时".
std::string Pillars(const CivilDateTime& when) {
  std::string y, m, d, h;
  FourPillars(when, y, m, d, h);
  return U(y) + " " + U(m) + " " + U(d) + " " + U(h);
}

std::string Lunar(const CivilDateTime& when) {
  int y = -1, m = -1, d = -1;
  bool leap = true;
  LunarDate(when, y, m, d, leap);
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) + (leap ? " leap" : "");
}

struct CalendarCase {
  CivilDateTime when;
  const char* pillars;
  const char* animal;
  const char* lunar;
};

// Moments where a pillar, the animal or the lunar date changes, and the two
// ends of the range.
TEST(CalendarTest, KnownMoments) {
  const CalendarCase cases[] = {
      // 立春 2024 falls at 16:27: the hour before is still the old year and month.
      {{2024, 2, 4, 16}, "癸卯 乙丑 戊戌 庚申", "兔", "2023-12-25"},
      {{2024, 2, 4, 17}, "甲辰 丙寅 戊戌 辛酉", "龙", "2023-12-25"},
      // From 23:00 the day pillar is the next day's, and so is the 子 hour's stem;
      // the lunar date stays with the civil date.
      {{2024, 2, 4, 22}, "甲辰 丙寅 戊戌 癸亥", "龙", "2023-12-25"},
      {{2024, 2, 4, 23}, "甲辰 丙寅 己亥 甲子", "龙", "2023-12-25"},
      {{2024, 2, 5, 0}, "甲辰 丙寅 己亥 甲子", "龙", "2023-12-26"},
      {{2024, 2, 5, 1}, "甲辰 丙寅 己亥 乙丑", "龙", "2023-12-26"},
      // 小寒 2024 at 04:49 turns the month within the same year pillar.
      {{2024, 1, 6, 4}, "癸卯 甲子 己巳 丙寅", "兔", "2023-11-25"},
      {{2024, 1, 6, 5}, "癸卯 乙丑 己巳 丁卯", "兔", "2023-11-25"},
      {{1900, 2, 1, 12}, "己亥 丁丑 乙巳 壬午", "猪", "1900-1-2"},
      {{1949, 10, 1, 12}, "己丑 癸酉 甲子 庚午", "牛", "1949-8-10"},
      {{2000, 1, 1, 12}, "己卯 丙子 戊午 戊午", "兔", "1999-11-25"},
      // The leap second month of 2023 begins on 2023-03-22.
      {{2023, 3, 21, 12}, "癸卯 乙卯 戊寅 戊午", "兔", "2023-2-30"},
      {{2023, 3, 22, 12}, "癸卯 乙卯 己卯 庚午", "兔", "2023-2-1 leap"},
      {{2023, 4, 20, 12}, "癸卯 丙辰 戊申 戊午", "兔", "2023-3-1"},
      // New Year's Eve and New Year's Day 2024: the year pillar changed at 立春 before.
      {{2024, 2, 9, 23}, "甲辰 丙寅 甲辰 甲子", "龙", "2023-12-30"},
      {{2024, 2, 10, 0}, "甲辰 丙寅 甲辰 甲子", "龙", "2024-1-1"},
      // 小寒 1900 comes on January 6: New Year's Day is still in 1899's 子 month.
      {{1900, 1, 1, 0}, "己亥 丙子 甲戌 甲子", "猪", "1899-12-1"},
      {{2100, 12, 31, 22}, "庚申 戊子 丁未 辛亥", "猴", "2100-12-1"},
      {{2100, 12, 31, 23}, "庚申 戊子 戊申 壬子", "猴", "2100-12-1"},
  };
  for (const CalendarCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.when.year) + "-" + std::to_string(c.when.month) + "-" + std::to_string(c.when.day) +
                 " " + std::to_string(c.when.hour));
    EXPECT_EQ(Pillars(c.when), c.pillars);
    EXPECT_EQ(U(ZodiacAnimal(c.when)), c.animal);
    EXPECT_EQ(Lunar(c.when), c.lunar);
  }
}

// Outside the tables every text is empty and the lunar date is zero; huge
// and negative fields must neither crash nor loop.
TEST(CalendarTest, OutsideTheRangeGivesEmptyAnswers) {
  const CivilDateTime cases[] = {
      {1899, 12, 31, 23},
      {2101, 1, 1, 0},
      {1900, 1, 1, -1},
      {2100, 12, 31, 24},
      {0, 1, 1, 0},
      {1899, 12, 30, 0},
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
      {2000, INT32_MIN, 1, 0},
      {2000, 1, INT32_MAX, 0},
      {2000, 1, 1, INT32_MIN},
  };
  for (const CivilDateTime& when : cases) {
    SCOPED_TRACE(std::to_string(when.year) + " " + std::to_string(when.month) + " " + std::to_string(when.day) + " " +
                 std::to_string(when.hour));
    EXPECT_FALSE(InCalendarRange(when));
    EXPECT_EQ(Pillars(when), "   ");
    EXPECT_EQ(ZodiacAnimal(when), "");
    EXPECT_EQ(Lunar(when), "0-0-0");
  }
}

struct NormalizeCase {
  CivilDateTime given;
  CivilDateTime expected;
};

// Out-of-range fields carry over like a date-time value's.
TEST(CalendarTest, FieldsCarryOver) {
  const NormalizeCase cases[] = {
      {{2024, 2, 4, 24}, {2024, 2, 5, 0}},       {{2024, 2, 3, 47}, {2024, 2, 4, 23}},
      {{2024, 2, 5, -1}, {2024, 2, 4, 23}},      {{2023, 13, 1, 0}, {2024, 1, 1, 0}},
      {{2023, 14, 4, 17}, {2024, 2, 4, 17}},     {{2024, 0, 15, 0}, {2023, 12, 15, 0}},
      {{2024, -11, 1, 0}, {2023, 1, 1, 0}},      {{2024, 3, 0, 0}, {2024, 2, 29, 0}},
      {{2023, 3, 0, 0}, {2023, 2, 28, 0}},       {{2024, 1, 0, 0}, {2023, 12, 31, 0}},
      {{2024, 1, 32, 0}, {2024, 2, 1, 0}},       {{2024, 2, 30, 0}, {2024, 3, 1, 0}},
      {{1900, 2, 29, 0}, {1900, 3, 1, 0}},  // 1900 was no leap year
      {{2000, 2, 29, 0}, {2000, 2, 29, 0}},      {{1970, 1, 1 + 19723, 0}, {2024, 1, 1, 0}},
      {{2024, 1, 1, 24 * 366}, {2025, 1, 1, 0}}, {{2024, 1, 1, -24 * 365}, {2023, 1, 1, 0}},
  };
  for (const NormalizeCase& c : cases) {
    const CivilMoment moment = NormalizeDateTime(c.given);
    int64_t year = 0;
    int month = 0, day = 0;
    CivilDateOfDay(moment.day, year, month, day);
    EXPECT_EQ(year, c.expected.year) << c.given.month << " " << c.given.day << " " << c.given.hour;
    EXPECT_EQ(month, c.expected.month) << c.given.month << " " << c.given.day << " " << c.given.hour;
    EXPECT_EQ(day, c.expected.day) << c.given.month << " " << c.given.day << " " << c.given.hour;
    EXPECT_EQ(moment.hour, c.expected.hour) << c.given.month << " " << c.given.day << " " << c.given.hour;
    EXPECT_EQ(Pillars(c.given), Pillars(c.expected));
    EXPECT_EQ(Lunar(c.given), Lunar(c.expected));
  }
}

TEST(CalendarTest, CycleTermsAndNaYin) {
  EXPECT_EQ(U(CycleTerm(1)), "甲子");
  EXPECT_EQ(U(CycleTerm(2)), "乙丑");
  EXPECT_EQ(U(CycleTerm(11)), "甲戌");
  EXPECT_EQ(U(CycleTerm(60)), "癸亥");
  EXPECT_EQ(CycleTerm(0), "");
  EXPECT_EQ(CycleTerm(61), "");
  EXPECT_EQ(CycleTerm(INT32_MIN), "");
  // Every term spelt from its stem and branch: catches a wrong byte anywhere
  // in the built-in spelling.
  const char* const stems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
  const char* const branches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  for (int n = 1; n <= 60; ++n)
    EXPECT_EQ(U(CycleTerm(n)), std::string(stems[(n - 1) % 10]) + branches[(n - 1) % 12]) << n;

  const std::pair<const char*, const char*> nayin[] = {
      {"甲子", "海中金"}, {"乙丑", "海中金"}, {"丙寅", "炉中火"}, {"甲午", "沙中金"},
      {"戊戌", "平地木"}, {"壬寅", "金箔金"}, {"丙辰", "沙中土"}, {"癸亥", "大海水"},
  };
  for (const auto& [term, name] : nayin) EXPECT_EQ(U(NaYin(G(term))), name) << term;
  // Not one of the sixty terms: stem and branch of different parity, a
  // single character, nothing, or stray bytes.
  for (const std::string& text : {G("甲丑"), G("甲"), std::string(), std::string("ab"), G("甲子 ")})
    EXPECT_EQ(NaYin(text), "") << U(text);
}

// Properties of the tables over the whole range: these catch a damaged or
// misparsed table, which the sample moments above might miss.
TEST(CalendarTest, TablesHoldTogetherOverTheWholeRange) {
  const std::vector<SolarTermInstant>& terms = SolarTermTable();
  ASSERT_FALSE(terms.empty());
  EXPECT_LT(terms.front().year, kCalendarFirstYear);
  EXPECT_GT(terms.back().year, kCalendarLastYear);
  for (size_t i = 1; i < terms.size(); ++i) {
    EXPECT_EQ(terms[i].longitude, (terms[i - 1].longitude + 15) % 360) << i;
    const CivilMoment a = NormalizeDateTime({terms[i - 1].year, terms[i - 1].month, terms[i - 1].day, 0});
    const CivilMoment b = NormalizeDateTime({terms[i].year, terms[i].month, terms[i].day, 0});
    EXPECT_GE(b.day - a.day, 14) << i;
    EXPECT_LE(b.day - a.day, 17) << i;
    // 立春 always falls on February 3, 4 or 5.
    if (terms[i].longitude == 315) {
      EXPECT_EQ(terms[i].month, 2);
      EXPECT_GE(terms[i].day, 3);
      EXPECT_LE(terms[i].day, 5);
    }
  }

  // Day by day: the day pillar steps once through the cycle, the lunar day
  // counts up to 29 or 30 and then starts a new month, and the months of a
  // lunar year run 1 to 12 with at most one leap month repeating a number.
  const int64_t first = NormalizeDateTime({kCalendarFirstYear, 1, 1, 0}).day;
  const int64_t last = NormalizeDateTime({kCalendarLastYear, 12, 31, 0}).day;
  int previousDay = 0, previousMonth = 0, previousYear = 0, leapMonths = 0;
  int dayPillarIndex = 0;
  for (int64_t day = first; day <= last; ++day) {
    const CivilDateTime noon{1970, 1, static_cast<int32_t>(day + 1), 12};
    int y = 0, m = 0, d = 0;
    bool leap = false;
    LunarDate(noon, y, m, d, leap);
    std::string yp, mp, dp, hp;
    FourPillars(noon, yp, mp, dp, hp);
    ASSERT_FALSE(dp.empty()) << day;
    int index = 0;
    while (index < 60 && CycleTerm(index + 1) != dp) ++index;
    ASSERT_LT(index, 60);
    if (day > first) {
      ASSERT_EQ(index, (dayPillarIndex + 1) % 60) << day;
      if (d == 1) {
        ASSERT_TRUE(previousDay == 29 || previousDay == 30) << day;
        if (leap) {
          ASSERT_EQ(m, previousMonth) << day;
          ++leapMonths;
        } else if (m == 1) {
          ASSERT_EQ(previousMonth, 12) << day;
          ASSERT_EQ(y, previousYear + 1) << day;
        } else {
          ASSERT_EQ(m, previousMonth + 1) << day;
          ASSERT_EQ(y, previousYear) << day;
        }
      } else {
        ASSERT_EQ(d, previousDay + 1) << day;
        ASSERT_EQ(m, previousMonth) << day;
      }
    }
    dayPillarIndex = index;
    previousDay = d;
    previousMonth = m;
    previousYear = y;
  }
  // About seven leap months in every nineteen years.
  EXPECT_GE(leapMonths, 72);
  EXPECT_LE(leapMonths, 76);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The minute counts: the month and year pillars turn at the term's minute.
TEST(CalendarMinutes, PillarsTurnAtTheTermsMinute) {
  struct MinuteCase {
    CivilDateTime when;
    const char* yearAndMonth;
  };
  // 立春 2024 at 16:27:xx, 小寒 2024 at 04:49:xx (both in the table).
  const MinuteCase cases[] = {
      {{2024, 2, 4, 16, 26}, "癸卯 乙丑"},
      {{2024, 2, 4, 16, 28}, "甲辰 丙寅"},
      {{2024, 2, 4, 16, 30}, "甲辰 丙寅"},
      {{2024, 1, 6, 4, 48}, "癸卯 甲子"},
      {{2024, 1, 6, 4, 50}, "癸卯 乙丑"},
      // Minute 60 carries into the next hour, -1 back into the last.
      {{2024, 2, 4, 15, 88}, "甲辰 丙寅"},
      {{2024, 2, 4, 17, -32}, "甲辰 丙寅"},
      {{2024, 2, 4, 17, -33}, "癸卯 乙丑"},
  };
  for (const MinuteCase& c : cases) {
    std::string y, m, d, h;
    FourPillars(c.when, y, m, d, h);
    EXPECT_EQ(U(y) + " " + U(m), c.yearAndMonth) << c.when.hour << ":" << c.when.minute;
  }
  // Every 节 of 2000-2030: a minute before, the month before; a minute after, the new one.
  int checked = 0;
  for (const SolarTermInstant& t : SolarTermTable()) {
    if (t.longitude % 30 != 15 || t.year < 2000 || t.year > 2030) continue;
    std::string y0, m0, d0, h0, y1, m1, d1, h1;
    FourPillars({t.year, t.month, t.day, t.hour, t.minute - 1}, y0, m0, d0, h0);
    FourPillars({t.year, t.month, t.day, t.hour, t.minute + 1}, y1, m1, d1, h1);
    EXPECT_NE(m0, m1) << t.year << "-" << t.month << "-" << t.day;
    EXPECT_EQ(y0 != y1, t.longitude == 315) << t.year << "-" << t.month << "-" << t.day;
    ++checked;
  }
  EXPECT_EQ(checked, 31 * 12);
}

TEST(CalendarMinutes, RealDateTimes) {
  struct RealCase {
    CivilDateTime when;
    bool real;
  };
  const RealCase cases[] = {
      {{2024, 2, 29, 0, 0}, true},      {{2023, 2, 29, 0, 0}, false}, {{1900, 2, 29, 0, 0}, false},
      {{2000, 2, 29, 23, 59}, true},    {{2024, 2, 30, 8, 0}, false}, {{2024, 13, 1, 8, 0}, false},
      {{2024, 0, 1, 8, 0}, false},      {{2024, 4, 31, 8, 0}, false}, {{2024, 12, 31, 8, 0}, true},
      {{2024, 1, 0, 8, 0}, false},      {{2024, 1, 1, 24, 0}, false}, {{2024, 1, 1, -1, 0}, false},
      {{2024, 1, 1, 8, 60}, false},     {{2024, 1, 1, 8, -1}, false}, {{-5, 1, 1, 0, 0}, true},
      {{INT32_MIN, 2, 29, 0, 0}, true},  // far back, the leap rule still holds
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(IsRealDateTime(c.when), c.real)
        << c.when.year << "-" << c.when.month << "-" << c.when.day << " " << c.when.hour << ":" << c.when.minute;
  }
}

}  // namespace
}  // namespace velmora
