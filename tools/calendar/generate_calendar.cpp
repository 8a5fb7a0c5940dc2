// Computes the two calendar tables that the calendar service looks up at run
// time: the instants of the 24 solar terms and the start days of the lunar
// months. Astronomy happens only here, never in the program.
//
//   generate_calendar <first-year> <last-year> <solar-terms-out> <lunar-months-out> <delta-t-table>
//
// Sun: VSOP87 (libnova, J2000 ecliptic) precessed to the ecliptic of date,
// plus nutation in longitude and annual aberration: the apparent longitude.
// Moon: ELP 2000-82B (libnova, J2000 ecliptic) precessed the same way; the
// new moon is the instant the apparent longitudes of Moon and Sun agree.
// Times come out in TT; Delta T turns them into UT: the measured values of
// the table given (lines "<decimal year> <seconds>", see deltat_table.cjs),
// interpolated linearly, and beyond its last value an extrapolation that
// joins the long-term parabola (see DeltaT). The output is deterministic: the
// same libnova and the same table give the same bytes.
#include <libnova/libnova.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;

// Ecliptic longitude referred to the mean ecliptic and equinox of date from
// J2000 ecliptic coordinates: the rotation of Meeus, Astronomical Algorithms,
// eq. 21.5/21.6 (starting epoch J2000), with the IAU 2006 (P03) ecliptic
// precession angles of Capitaine, Wallace and Chapront, A&A 412, 567 (2003),
// eq. 39 (as in IERS Conventions 2010, eq. 5.39/5.40), t in Julian centuries
// of TT from J2000, arcseconds:
//   pi_A = 46.998973 t - 0.0334926 t^2 - 0.00012559 t^3 + 0.000000113 t^4 - 0.0000000022 t^5
//   Pi_A = 629546.7936 - 867.95758 t + 0.157992 t^2 - 0.0005371 t^3 - 0.00004797 t^4 + 0.000000072 t^5
//   p_A  = 5028.796195 t + 1.1054348 t^2 + 0.00007964 t^3 - 0.000023857 t^4 - 0.0000000383 t^5
// The IAU 1976 rate used before (p_A = 5029.0966 t + ...) runs 0.30" a
// century fast, which put the terms about 6 s late in 1900 and 6 s early in
// 2100. libnova leaves both bodies in J2000; left so, the terms would come
// out most of a day off at the ends of the range.
double PrecessFromJ2000(double longitude, double latitude, double jde) {
  const double t = (jde - kJ2000) / 36525.0;
  const auto arcseconds = [t](std::initializer_list<double> coefficients) {
    double sum = 0;
    for (auto c = std::rbegin(coefficients); c != std::rend(coefficients); ++c) sum = sum * t + *c;
    return sum / 3600.0 * kDegree;
  };
  const double eta = arcseconds({0, 46.998973, -0.0334926, -0.00012559, 0.000000113, -0.0000000022});
  const double pi = arcseconds({629546.7936, -867.95758, 0.157992, -0.0005371, -0.00004797, 0.000000072});
  const double p = arcseconds({0, 5028.796195, 1.1054348, 0.00007964, -0.000023857, -0.0000000383});
  const double l0 = longitude * kDegree;
  const double b0 = latitude * kDegree;
  const double a = std::cos(eta) * std::cos(b0) * std::sin(pi - l0) - std::sin(eta) * std::sin(b0);
  const double b = std::cos(b0) * std::cos(pi - l0);
  return (p + pi - std::atan2(a, b)) / kDegree;
}

// Angle folded into (-180, 180].
double Fold(double degrees) {
  double x = std::fmod(degrees, 360.0);
  if (x > 180.0) x -= 360.0;
  if (x <= -180.0) x += 360.0;
  return x;
}

double NutationInLongitude(double jde) {
  ln_nutation nutation{};
  ln_get_nutation(jde, &nutation);
  return nutation.longitude;
}

// Apparent geocentric longitude of the Sun, degrees.
double SunApparentLongitude(double jde) {
  ln_helio_posn sun{};
  ln_get_solar_geom_coords(jde, &sun);
  const double aberration = -20.4898 / 3600.0 / sun.R;
  return PrecessFromJ2000(sun.L, sun.B, jde) + NutationInLongitude(jde) + aberration;
}

// Apparent geocentric longitude of the Moon, degrees (light time of about
// 1.3 s applied; the Moon's aberration is otherwise negligible).
double MoonApparentLongitude(double jde) {
  const double lightDays = ln_get_lunar_earth_dist(jde) / 299792.458 / 86400.0;
  ln_lnlat_posn moon{};
  ln_get_lunar_ecl_coords(jde - lightDays, &moon, 0);
  return PrecessFromJ2000(moon.lng, moon.lat, jde) + NutationInLongitude(jde);
}

// Delta T = TT - UT in seconds, from the polynomial expressions of
// Espenak and Meeus (NASA Five Millennium Canon of Solar Eclipses); used only
// before the measured table begins.
double PolynomialDeltaT(double year) {
  if (year < 1860) {
    const double t = year - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * t * t * t - 0.00037436 * std::pow(t, 4) +
           0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (year < 1900) {
    const double t = year - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
           std::pow(t, 5) / 233174;
  }
  if (year < 1920) {
    const double t = year - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
  }
  if (year < 1941) {
    const double t = year - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (year < 1961) {
    const double t = year - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (year < 1986) {
    const double t = year - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (year < 2005) {
    const double t = year - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (year < 2050) {
    const double t = year - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  if (year < 2150) {
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
  }
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

struct DeltaTPoint {
  double year;
  double seconds;
};
std::vector<DeltaTPoint> measuredDeltaT;

bool ReadDeltaTTable(const char* path) {
  FILE* in = std::fopen(path, "r");
  if (in == nullptr) return false;
  DeltaTPoint point{};
  while (std::fscanf(in, "%lf %lf", &point.year, &point.seconds) == 2) {
    if (!measuredDeltaT.empty() && point.year <= measuredDeltaT.back().year) {
      std::fclose(in);
      return false;
    }
    measuredDeltaT.push_back(point);
  }
  const bool whole = std::feof(in) != 0;
  std::fclose(in);
  return whole && measuredDeltaT.size() >= 12;
}

// The long-term parabola of Morrison and Stephenson (2004), which tidal
// braking makes the trend over centuries.
double LongTermDeltaT(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

// Beyond the last measured value Earth's rotation cannot be known, only
// guessed. The guess starts from the last value with the trend of the last
// five years of measurements, and bends smoothly (a cubic Hermite curve) onto
// the long-term parabola, meeting it in value and slope at 2150, the year
// where Espenak and Meeus also rejoin it. Today's flat trend thus holds for
// the next few years, and the curve reaches about 200 s by 2100.
constexpr double kJoinYear = 2150;

double ExtrapolatedDeltaT(double year) {
  const DeltaTPoint& last = measuredDeltaT.back();
  const DeltaTPoint* earlier = &measuredDeltaT.front();
  for (const DeltaTPoint& point : measuredDeltaT) {
    if (point.year <= last.year - 5) earlier = &point;
  }
  const double span = kJoinYear - last.year;
  const double slope0 = (last.seconds - earlier->seconds) / (last.year - earlier->year);
  const double slope1 = 64 * (kJoinYear - 1820) / 100 / 100;  // d/dyear of LongTermDeltaT
  const double t = (year - last.year) / span;
  const double h00 = 2 * t * t * t - 3 * t * t + 1;
  const double h10 = t * t * t - 2 * t * t + t;
  const double h01 = -2 * t * t * t + 3 * t * t;
  const double h11 = t * t * t - t * t;
  return h00 * last.seconds + h10 * span * slope0 + h01 * LongTermDeltaT(kJoinYear) + h11 * span * slope1;
}

double DeltaT(double year) {
  if (year < measuredDeltaT.front().year) return PolynomialDeltaT(year);
  if (year >= kJoinYear) return LongTermDeltaT(year);
  if (year > measuredDeltaT.back().year) return ExtrapolatedDeltaT(year);
  size_t high = 1;
  while (measuredDeltaT[high].year < year) ++high;
  const DeltaTPoint& a = measuredDeltaT[high - 1];
  const DeltaTPoint& b = measuredDeltaT[high];
  return a.seconds + (b.seconds - a.seconds) * (year - a.year) / (b.year - a.year);
}

double UniversalTime(double jde) {
  const double year = 2000.0 + (jde - kJ2000) / 365.25;
  return jde - DeltaT(year) / 86400.0;
}

// Instant (JDE) at which the Sun's apparent longitude is `target` degrees,
// starting from a guess within a few days.
double SolveSolarLongitude(double target, double guess) {
  double t = guess;
  for (int i = 0; i < 50; ++i) {
    const double step = Fold(target - SunApparentLongitude(t)) / (360.0 / 365.2422);
    t += step;
    if (std::fabs(step) < 1e-9) break;
  }
  return t;
}

// Instant (JDE) of the new moon nearest to the guess.
double SolveNewMoon(double guess) {
  double t = guess;
  for (int i = 0; i < 50; ++i) {
    const double step = -Fold(MoonApparentLongitude(t) - SunApparentLongitude(t)) / 12.19;
    t += step;
    if (std::fabs(step) < 1e-9) break;
  }
  return t;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Standard time of China: UTC+8. Until the end of 1928 the almanac was
// reckoned in the local mean time of Beijing, UTC+7:45:40.
constexpr int64_t kBeijingStandard = 8 * 3600;
constexpr int64_t kBeijingLocalMean = 7 * 3600 + 45 * 60 + 40;
const int64_t kStandardFrom = DaysFromCivil(1929, 1, 1) * 86400 - kBeijingLocalMean;

// Seconds since 1970-01-01 00:00 UTC, rounded to the nearest second.
int64_t UnixSeconds(double jde) {
  return static_cast<int64_t>(std::llround((UniversalTime(jde) - kUnixEpochJd) * 86400.0));
}

// Day number (since 1970-01-01) of an instant in the almanac's time zone.
int64_t AlmanacDay(double jde) {
  const int64_t s = UnixSeconds(jde);
  return FloorDiv(s + (s < kStandardFrom ? kBeijingLocalMean : kBeijingStandard), 86400);
}

std::string DateText(int64_t day) {
  int y, m, d;
  CivilFromDays(day, y, m, d);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

const char* const kTermNames[24] = {"春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑",
                                    "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬",
                                    "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "惊蛰"};

struct Term {
  double jde;
  int longitude;  // multiple of 15
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <first-year> <last-year> <solar-terms-out> <lunar-months-out> <delta-t-table>\n",
                 argv[0]);
    return 2;
  }
  const int firstYear = std::atoi(argv[1]);
  const int lastYear = std::atoi(argv[2]);
  if (!ReadDeltaTTable(argv[5])) {
    std::fprintf(stderr, "%s: cannot read the Delta T table %s\n", argv[0], argv[5]);
    return 2;
  }

  // Every term from the winter solstice two years before the first year to
  // the one after the last year: the month pillar of early January needs the
  // previous year's terms, and the lunar months need whole solstice years.
  std::vector<Term> terms;
  {
    const double startJd = 2415020.5 + (firstYear - 2 - 1900) * 365.2422 - 11;  // about 20 Dec
    double guess = startJd;
    int longitude = 270;
    const double endJd = 2415020.5 + (lastYear + 2 - 1900) * 365.2422;
    while (guess < endJd) {
      const double jde = SolveSolarLongitude(longitude, guess);
      terms.push_back({jde, longitude});
      guess = jde + 15.2;
      longitude = (longitude + 15) % 360;
    }
  }

  // New moons from before the first solstice to after the last.
  std::vector<double> newMoons;
  {
    double guess = terms.front().jde - 35;
    const double endJd = terms.back().jde + 35;
    double previous = -1e9;
    while (guess < endJd) {
      const double jde = SolveNewMoon(guess);
      if (jde - previous > 20) {
        newMoons.push_back(jde);
        previous = jde;
      }
      guess = jde + 29.53;
    }
  }

  FILE* termsOut = std::fopen(argv[3], "w");
  FILE* monthsOut = std::fopen(argv[4], "w");
  if (!termsOut || !monthsOut) {
    std::perror("open");
    return 1;
  }

  std::fprintf(termsOut,
               "# The 24 solar terms: the instant the apparent longitude of the Sun reaches\n"
               "# each multiple of 15 degrees, in Beijing time (UTC+8), to the second.\n"
               "# Columns: date, time, solar longitude in degrees, name.\n"
               "# Written by tools/calendar/generate_calendar.cpp (libnova VSOP87, IAU 2006 precession,\n"
               "# nutation, aberration; Delta T measured to 2023-05, then extrapolated): generated, do not edit.\n");
  for (const Term& term : terms) {
    const int64_t s = UnixSeconds(term.jde) + kBeijingStandard;
    const int64_t day = FloorDiv(s, 86400);
    const int64_t sec = s - day * 86400;
    const int year = [&] {
      int y, m, d;
      CivilFromDays(day, y, m, d);
      return y;
    }();
    if (year < firstYear - 1 || year > lastYear + 1) continue;
    std::fprintf(termsOut, "%s %02d:%02d:%02d %d %s\n", DateText(day).c_str(), static_cast<int>(sec / 3600),
                 static_cast<int>(sec / 60 % 60), static_cast<int>(sec % 60), term.longitude,
                 kTermNames[term.longitude / 15]);
  }

  // Lunar months, one solstice year (sui) at a time. Month 11 is the month
  // that holds the winter solstice. A sui of 13 months has one leap month:
  // the first month holding no principal term (a multiple of 30 degrees); it
  // takes the number of the month before it.
  std::vector<int64_t> starts;
  for (double jde : newMoons) starts.push_back(AlmanacDay(jde));
  std::vector<int64_t> principal;  // almanac days of the principal terms
  std::vector<int> solsticeIndex;  // index into principal of each winter solstice
  for (const Term& term : terms) {
    if (term.longitude % 30 != 0) continue;
    if (term.longitude == 270) solsticeIndex.push_back(static_cast<int>(principal.size()));
    principal.push_back(AlmanacDay(term.jde));
  }
  auto monthHolding = [&](int64_t day) {  // index of the month whose span holds the day
    int found = -1;
    for (size_t i = 0; i + 1 < starts.size(); ++i)
      if (starts[i] <= day && day < starts[i + 1]) found = static_cast<int>(i);
    if (found < 0) {
      std::fprintf(stderr, "no lunar month holds day %lld\n", static_cast<long long>(day));
      std::exit(1);
    }
    return found;
  };
  auto holdsPrincipal = [&](int month) {
    for (int64_t p : principal)
      if (starts[month] <= p && p < starts[month + 1]) return true;
    return false;
  };

  std::fprintf(monthsOut,
               "# Lunar months: the civil date of the first day, the lunar year, the month\n"
               "# number and 1 for a leap month. Days are reckoned in Beijing time: UTC+8\n"
               "# from 1929, the local mean time of Beijing (UTC+7:45:40) before.\n"
               "# Written by tools/calendar/generate_calendar.cpp (libnova VSOP87 and\n"
               "# ELP 2000-82B; Delta T measured to 2023-05, then extrapolated): generated, do not edit.\n");
  for (size_t s = 0; s + 1 < solsticeIndex.size(); ++s) {
    const int64_t solstice = principal[solsticeIndex[s]];
    int solsticeYear, m, d;
    CivilFromDays(solstice, solsticeYear, m, d);
    const int first = monthHolding(solstice);
    const int next = monthHolding(principal[solsticeIndex[s + 1]]);
    const int count = next - first;
    if (count != 12 && count != 13) {
      std::fprintf(stderr, "sui of %d has %d months\n", solsticeYear, count);
      return 1;
    }
    int leap = -1;
    if (count == 13)
      for (int i = first; i < next; ++i)
        if (!holdsPrincipal(i)) {
          leap = i;
          break;
        }
    int number = 10;
    for (int i = first; i < next; ++i) {
      const bool isLeap = i == leap;
      if (!isLeap) number = number % 12 + 1;
      const int lunarYear = (number >= 11 && i - first < 3) ? solsticeYear : solsticeYear + 1;
      int y, mm, dd;
      CivilFromDays(starts[i], y, mm, dd);
      if (y < firstYear - 1 || y > lastYear + 1) continue;
      std::fprintf(monthsOut, "%s %d %d %d\n", DateText(starts[i]).c_str(), lunarYear, number, isLeap ? 1 : 0);
    }
  }
  std::fclose(termsOut);
  std::fclose(monthsOut);
  return 0;
}
