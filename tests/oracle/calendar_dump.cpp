// Writes the calendar service's answers for a seeded set of date-hours, one
// tab-separated line each (UTF-8), for compare_calendar.js to check against
// an independent calendar:
//   reason  Y M D H MI  year month day hour pillars  four NaYin  animal  lunar Y M D leap
// The set: `count` random date-hours over the whole supported range, the
// whole hours on both sides of every 节 instant, and noon of the first day
// of every lunar month and of the day before it; and, for 2000-2030, the
// minutes just before and just after every 节 (the pillars turn at the
// term's minute). Lines starting "term" list
// the 节 instants of the table.
//   calendar_dump <seed> <count>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/calendar.h"
#include "platform/gbk.h"

namespace {

using velmora::CivilDateTime;

int64_t DayNumber(int y, int m, int d) { return velmora::NormalizeDateTime({y, m, d, 0}).day; }

CivilDateTime AtDay(int64_t dayNumber, int hour) {
  int64_t y = 0;
  int m = 0, d = 0;
  velmora::CivilDateOfDay(dayNumber, y, m, d);
  return {static_cast<int32_t>(y), m, d, hour};
}

void Print(const char* reason, const CivilDateTime& given) {
  const CivilDateTime when = velmora::CivilOfMoment(velmora::NormalizeDateTime(given));
  if (!velmora::InCalendarRange(when)) return;
  std::string p[4];
  velmora::FourPillars(when, p[0], p[1], p[2], p[3]);
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  velmora::LunarDate(when, ly, lm, ld, leap);
  auto u = [](std::string_view gbk) { return velmora::GbkToUtf8Lossy(gbk); };
  std::printf("%s\t%d %d %d %d %d\t%s %s %s %s\t%s %s %s %s\t%s\t%d %d %d %d\n", reason, when.year, when.month,
              when.day, when.hour, when.minute, u(p[0]).c_str(), u(p[1]).c_str(), u(p[2]).c_str(), u(p[3]).c_str(),
              u(velmora::NaYin(p[0])).c_str(), u(velmora::NaYin(p[1])).c_str(), u(velmora::NaYin(p[2])).c_str(),
              u(velmora::NaYin(p[3])).c_str(), u(velmora::ZodiacAnimal(when)).c_str(), ly, lm, ld, leap ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: calendar_dump <seed> <count>\n");
    return 2;
  }
  const uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const long count = std::strtol(argv[2], nullptr, 10);
  const int64_t first = DayNumber(velmora::kCalendarFirstYear, 1, 1);
  const int64_t last = DayNumber(velmora::kCalendarLastYear, 12, 31);

  std::mt19937_64 random(seed);
  for (long i = 0; i < count; ++i) {
    const int64_t day = first + static_cast<int64_t>(random() % static_cast<uint64_t>(last - first + 1));
    Print("random", AtDay(day, static_cast<int>(random() % 24)));
  }

  for (const velmora::SolarTermInstant& term : velmora::SolarTermTable()) {
    if (term.longitude % 30 != 15) continue;
    std::printf("term\t%d %d %d %d %d %d\t%d\n", term.year, term.month, term.day, term.hour, term.minute, term.second,
                term.longitude);
    const int64_t day = DayNumber(term.year, term.month, term.day);
    // The last whole hour before the instant and the first at or after it.
    const bool onTheHour = term.minute == 0 && term.second == 0;
    const int64_t after = day * 24 + term.hour + (onTheHour ? 0 : 1);
    const int64_t before = after - 1;
    for (int64_t hours : {before, after}) {
      const int64_t d = hours >= 0 ? hours / 24 : -((-hours + 23) / 24);
      Print(hours == before ? "jie-before" : "jie-after", AtDay(d, static_cast<int>(hours - d * 24)));
    }
    if (term.year >= 2000 && term.year <= 2030) {
      Print("jie-minute-before", {term.year, term.month, term.day, term.hour, term.minute - 1});
      Print("jie-minute-after", {term.year, term.month, term.day, term.hour, term.minute + 1});
    }
  }

  // Lunar months: the first day of each month and the last day of the one before.
  for (int64_t day = first; day <= last; ++day) {
    int y = 0, m = 0, d = 0;
    bool leap = false;
    const CivilDateTime noon = AtDay(day, 12);
    velmora::LunarDate(noon, y, m, d, leap);
    if (d == 1) {
      Print("month-start", noon);
      Print("month-end", AtDay(day - 1, 12));
    }
  }
  return 0;
}
