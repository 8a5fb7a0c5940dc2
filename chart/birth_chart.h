// The birth chart (生辰八字) of a civil birth moment.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A civil birth moment (Beijing clock time) as read from the window's edit
// boxes; second zero. The minute counts: the month and year pillars change
// at the minute of their term. Fields may be out of range (month 13, hour
// 99, negative...): the calendar service normalises them the way a
// date-time value carries over; callers that take a date from a person
// refuse such a date first (IsRealBirthTime). The default is the zero
// date-time value 1899-12-30 0:00.
struct BirthTime {
  int32_t year = 1899;
  int32_t month = 12;
  int32_t day = 30;
  int32_t hour = 0;
  int32_t minute = 0;
  // The birthplace's east longitude in degrees (west negative) when one was
  // given: the day and hour pillars are then read from true solar time
  // there. Without it the chart reads Beijing time, as it always has.
  std::optional<double> longitude{};
  std::string place{};  // the birthplace's name as shown (GBK), may be empty
  // False for 时辰不详: the chart has three pillars (the hour's is empty), read
  // at noon of the day; the hour field is then not used.
  bool hourKnown = true;
};

// True when the birth time names a real moment as it stands: month 1..12, a
// day that month has, hour 0..23, minute 0..59.
bool IsRealBirthTime(const BirthTime& birth);

// What is wrong with a birth time typed by a person, in plain Chinese (GBK),
// e.g. "没有这一天：2024年2月30日（这个月只有29天）"; nothing when it is real.
std::optional<std::string> BirthTimeProblem(const BirthTime& birth);

// Element order everywhere: 金 木 水 火 土.
struct BirthChart {
  std::array<std::string, 4> pillars;  // year, month, day, hour (GBK terms such as "甲子")
  std::string elementText;             // cycle-element rows of the found pillars, joined
  std::array<int, 5> counts{};         // occurrences of 金 木 水 火 土 in elementText
  std::string missingText;             // each element with count 0 followed by two blanks
};

BirthChart ComputeBirthChart(const BirthTime& birth);

// One GBK line (no line end) that says which clock the chart read: the
// Beijing clock time and, with a place, the true solar time and why they
// differ ("…；真太阳时 06:22（经度 87.6°，均时差 +2 分）"); without one, that
// Beijing time was assumed.
std::string BirthClockLine(const BirthTime& birth);

// The true solar time part of that line alone ("真太阳时 06:22（经度 87.6°，均时差
// +2 分）", with the day when it moved), for a hint beside a place box; empty
// without a longitude or with the hour unknown.
std::string TrueSolarTimeText(const BirthTime& birth);

// The chart of four given pillar texts (year, month, day, hour): each is
// matched against the sixty terms byte for byte; one that matches none adds
// no elements. ComputeBirthChart is this applied to FourPillars.
BirthChart ChartOfPillars(const std::array<std::string, 4>& pillars);

// NaYin of the four pillars joined by one blank, trimmed of blanks at both ends.
std::string NaYinText(const std::array<std::string, 4>& pillars);

// The nine chart lines, each ending in "\r\n" (GBK).
struct ChartLines {
  std::string zodiac;           // 属相：
  std::string pillars;          // 四柱：
  std::string eightCharacters;  // 八字：
  std::string pillarElements;   // 五行：
  std::string nayin;            // 纳音：
  std::string elementText;      // 五行： (blank after the colon)
  std::string counts;           // 五行个数：
  std::string missing;          // 五行缺：
  std::string favourable;       // 此喜用神
};
ChartLines ComputeChartLines(const BirthTime& birth, const BirthChart& chart);
// The same lines for a chart and a given zodiac animal text.
ChartLines ChartLinesOf(const BirthChart& chart, std::string_view animal);

// Lunar date of the civil date (zero fields outside the calendar's range).
struct LunarDay {
  int year = 0;
  int month = 0;
  int day = 0;
  bool leap = false;
};
LunarDay LunarDateOf(const BirthTime& birth);

// Zodiac animal (GBK, e.g. "马"), following the year pillar; empty outside the range.
std::string ZodiacAnimalOf(const BirthTime& birth);

}  // namespace velmora
