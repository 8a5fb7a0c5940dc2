// The calendar service: the terms of the traditional Chinese calendar for a
// civil (Gregorian) date-time in Beijing time. It looks up two built-in
// tables (the instants of the 24 solar terms and the first days of the lunar
// months) computed ahead of time by tools/calendar/; there is no astronomy at
// run time. All texts are GBK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A civil date-time as the birth fields give it (second zero). Any field may
// be out of range: it carries over the way a date-time value does (hour 24 is
// 0:00 of the next day, minute 60 the next hour, month 13 is January of the
// next year, day 0 is the last day of the previous month, negative values
// count back). The default is the zero date-time value, 1899-12-30 0:00.
struct CivilDateTime {
  int32_t year = 1899;
  int32_t month = 12;
  int32_t day = 30;
  int32_t hour = 0;
  int32_t minute = 0;
};

// The normalised moment: a day number (days since 1970-01-01, proleptic
// Gregorian), the hour 0..23 and the minute 0..59 of that day. 64-bit, so
// any five 32-bit fields normalise without overflow.
struct CivilMoment {
  int64_t day = 0;
  int hour = 0;
  int minute = 0;
};
CivilMoment NormalizeDateTime(const CivilDateTime& when);

// The date-time of a normalised moment (years beyond the 32-bit range saturate).
CivilDateTime CivilOfMoment(const CivilMoment& moment);

// True when the fields name a real moment as they stand, with nothing to
// carry over: month 1..12, a day that month has, hour 0..23, minute 0..59.
bool IsRealDateTime(const CivilDateTime& when);
// The number of days of a month of the proleptic Gregorian calendar (0 for
// a month outside 1..12).
int DaysInMonth(int64_t year, int month);

// The civil date of a day number (years beyond the 32-bit range saturate).
void CivilDateOfDay(int64_t day, int64_t& year, int& month, int& day_of_month);

// Supported civil years: every moment from 1900-01-01 0:00 to 2100-12-31
// 23:00. Outside, pillar, NaYin and animal texts are empty and the lunar date
// is all zero.
inline constexpr int kCalendarFirstYear = 1900;
inline constexpr int kCalendarLastYear = 2100;
bool InCalendarRange(const CivilDateTime& when);

// The year, month, day and hour pillars, each a term exactly as CycleTerm
// returns it. The year changes at 立春 and the month at each 节, to the
// second (a birth in the term's own minute, at :00, still falls before it
// unless the term came at :00); the day pillar changes at 23:00 (the 子 hour from 23:00 belongs to
// the next day, stem and all).
void FourPillars(const CivilDateTime& when, std::string& year, std::string& month, std::string& day, std::string& hour);

// The same, with the day and hour pillars read from another clock: `when`
// (Beijing standard time) places the birth among the solar terms, `local`
// (true solar time at the birthplace) gives the day and the hour.
void FourPillarsAt(const CivilDateTime& when, const CivilDateTime& local, std::string& year, std::string& month,
                   std::string& day, std::string& hour);

// The n-th term of the sixty-term cycle, 1 = 甲子 ... 60 = 癸亥; empty for n
// outside 1..60.
std::string_view CycleTerm(int n);

// The NaYin name of a term (e.g. 甲子 → 海中金); empty for a text that is not
// one of the sixty terms.
std::string_view NaYin(std::string_view term);

// The zodiac animal of the year pillar (so it changes at 立春), e.g. "龙".
std::string_view ZodiacAnimal(const CivilDateTime& when);

// The lunar date of the civil date (the hour plays no part, not even 23:00).
// Month is 1..12; a leap month repeats the number of the month before it
// and sets `leap`. All zero and false outside the range.
void LunarDate(const CivilDateTime& when, int& year, int& month, int& day, bool& leap);

// One row of the solar-term table, Beijing time (UTC+8).
struct SolarTermInstant {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int longitude = 0;  // apparent solar longitude, a multiple of 15 (315 = 立春)
};
// Every term of the table in time order (it reaches a little beyond the
// supported years on both sides).
const std::vector<SolarTermInstant>& SolarTermTable();

}  // namespace velmora
