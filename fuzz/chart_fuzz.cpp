// Any five 32-bit fields (year, month, day, hour, minute), with or without a
// birthplace longitude and a known hour, through the birth chart, its lines,
// the clock line, the day master's reading, the lunar date and the zodiac
// animal; and the same bytes as a place query. No crash, no hang, and
// answers that hold together.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "chart/birth_chart.h"
#include "chart/day_master.h"
#include "platform/calendar.h"
#include "platform/calendar_places.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t fields[7] = {0, 0, 0, 0, 0, 0, 0};
  std::memcpy(fields, data, size < sizeof fields ? size : sizeof fields);
  velmora::BirthTime birth{fields[0], fields[1], fields[2], fields[3], fields[4]};
  const uint32_t flags = static_cast<uint32_t>(fields[6]);
  if (flags & 1u) birth.longitude = static_cast<double>(static_cast<uint32_t>(fields[5]) % 36001u) / 100.0 - 180.0;
  birth.hourKnown = (flags & 2u) == 0;
  const velmora::BirthChart chart = velmora::ComputeBirthChart(birth);
  const velmora::ChartLines lines = velmora::ComputeChartLines(birth, chart);
  const velmora::LunarDay lunar = velmora::LunarDateOf(birth);
  const std::string animal = velmora::ZodiacAnimalOf(birth);
  const std::string clock = velmora::BirthClockLine(birth);
  const velmora::DayMasterReading reading = velmora::ReadDayMaster(chart);

  int total = 0;
  for (int count : chart.counts) total += count;
  if (reading.known != !chart.pillars[2].empty() || clock.empty()) __builtin_trap();
  if (reading.known && reading.support + reading.drain != reading.total) __builtin_trap();
  if (!birth.longitude && birth.hourKnown) {
    const bool inRange = velmora::InCalendarRange({birth.year, birth.month, birth.day, birth.hour, birth.minute});
    if (inRange) {
      // Four found pillars: eight elements, a 2-byte animal, a real lunar date.
      if (total != 8 || chart.elementText.size() != 24 || animal.size() != 2) __builtin_trap();
      if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30) __builtin_trap();
    } else {
      if (total != 0 || !animal.empty() || lunar.year != 0 || lunar.month != 0 || lunar.day != 0) __builtin_trap();
    }
  } else if (total != 0 && total != 6 && total != 8) {
    __builtin_trap();
  }
  if (lines.favourable.size() < 2 || lines.nayin.empty()) __builtin_trap();

  // The bytes as a GBK place query.
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  for (const velmora::PlaceMatch& match : velmora::FindPlaces(query, 8)) {
    if (match.place == nullptr) __builtin_trap();
  }
  const velmora::Place* place = velmora::ResolvePlace(query);
  if (place != nullptr && (place->longitude < 70 || place->longitude > 140)) __builtin_trap();
  return 0;
}
