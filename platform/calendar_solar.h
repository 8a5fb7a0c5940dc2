// True solar time at a birthplace: the clock time less China's summer time
// of 1986-1991, moved by the longitude's distance from 120° E and by the
// equation of time. Beside the calendar's tables this is the one piece of
// astronomy done at run time: a short series, good to a few seconds.
#pragma once

#include "platform/calendar.h"

namespace velmora {

// The equation of time (apparent minus mean solar time) in seconds at a
// moment in Universal Time given as a Julian Day: about -14 min in
// February, +16 min in early November.
double EquationOfTimeSeconds(double julianDayUt);

// True when a clock time typed in China fell in the summer time of 1986 to
// 1991 (clocks one hour ahead of Beijing standard time). Each summer ran
// from 2:00 on its first Sunday to 2:00 on its last, which was 1:00 standard
// time: 1986-05-04, 1987-04-12, 1988-04-17, 1989-04-16, 1990-04-15,
// 1991-04-14 to 1986-09-14, 1987-09-13, 1988-09-11, 1989-09-17, 1990-09-16,
// 1991-09-15. The hour from 1:00 on the last day came twice; it is read as
// summer time, the first of the two.
bool InChinaSummerTime(const CivilDateTime& clock);

struct SolarTimeReading {
  CivilDateTime standard;       // Beijing standard time (UTC+8) of the birth
  CivilDateTime trueSolar;      // true solar time at the longitude, to the minute (rounded)
  bool summerTime = false;      // the clock time was summer time: standard is one hour earlier
  double longitudeMinutes = 0;  // (longitude - 120°) × 4 min
  double equationSeconds = 0;   // the equation of time then
};

// Reads a clock time (normalised as the calendar does) at an east longitude
// in degrees (west negative).
SolarTimeReading TrueSolarTime(const CivilDateTime& clock, double longitude);

}  // namespace velmora
