#include "platform/calendar_solar.h"

#include <cmath>
#include <numbers>

namespace velmora {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kUnixEpochJulianDay = 2440587.5;

int64_t MinutesOf(const CivilMoment& m) { return (m.day * 24 + m.hour) * 60 + m.minute; }

CivilMoment MomentOfMinutes(int64_t minutes) {
  const int64_t hours = minutes >= 0 ? minutes / 60 : -((-minutes + 59) / 60);
  const int64_t day = hours >= 0 ? hours / 24 : -((-hours + 23) / 24);
  return {day, static_cast<int>(hours - day * 24), static_cast<int>(minutes - hours * 60)};
}

// Sunday on or after a date (day numbers since 1970-01-01, a Thursday).
int64_t SundayOnOrAfter(int32_t year, int32_t month, int32_t day) {
  const int64_t d = NormalizeDateTime({year, month, day, 0, 0}).day;
  const int64_t weekday = ((d + 4) % 7 + 7) % 7;  // 0 = Sunday
  return d + (7 - weekday) % 7;
}

}  // namespace

double EquationOfTimeSeconds(double julianDayUt) {
  // The series of W. M. Smart (Meeus, Astronomical Algorithms, 28.3) on the
  // Sun's mean elements; nutation, left out, moves it by about a second.
  const double t = (julianDayUt - 2451545.0) / 36525.0;
  const double l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) * kDegree;
  const double m = (357.52911 + t * (35999.05029 - t * 0.0001537)) * kDegree;
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  const double epsilon = (23.0 + 26.0 / 60.0 + 21.448 / 3600.0 - t * 46.8150 / 3600.0) * kDegree;
  const double y = std::pow(std::tan(epsilon / 2.0), 2.0);
  const double radians = y * std::sin(2.0 * l0) - 2.0 * e * std::sin(m) +
                         4.0 * e * y * std::sin(m) * std::cos(2.0 * l0) - 0.5 * y * y * std::sin(4.0 * l0) -
                         1.25 * e * e * std::sin(2.0 * m);
  return radians / kDegree * 240.0;  // 1° of hour angle is 240 s
}

bool InChinaSummerTime(const CivilDateTime& clock) {
  const CivilMoment m = NormalizeDateTime(clock);
  int64_t year = 0;
  int month = 0, day = 0;
  CivilDateOfDay(m.day, year, month, day);
  if (year < 1986 || year > 1991) return false;
  const auto y = static_cast<int32_t>(year);
  const int64_t start = year == 1986 ? NormalizeDateTime({1986, 5, 4, 0, 0}).day : SundayOnOrAfter(y, 4, 11);
  const int64_t end = SundayOnOrAfter(y, 9, 11);
  const int64_t minutes = MinutesOf(m);
  return minutes >= (start * 24 + 2) * 60 && minutes < (end * 24 + 2) * 60;
}

SolarTimeReading TrueSolarTime(const CivilDateTime& clock, double longitude) {
  SolarTimeReading r;
  r.summerTime = InChinaSummerTime(clock);
  const int64_t standardMinutes = MinutesOf(NormalizeDateTime(clock)) - (r.summerTime ? 60 : 0);
  r.standard = CivilOfMoment(MomentOfMinutes(standardMinutes));
  const double utcDays = (static_cast<double>(standardMinutes) - 480.0) / 1440.0;
  r.equationSeconds = EquationOfTimeSeconds(kUnixEpochJulianDay + utcDays);
  r.longitudeMinutes = (longitude - 120.0) * 4.0;
  const double shift = r.longitudeMinutes + r.equationSeconds / 60.0;
  r.trueSolar = CivilOfMoment(MomentOfMinutes(standardMinutes + static_cast<int64_t>(std::llround(shift))));
  return r;
}

}  // namespace velmora
