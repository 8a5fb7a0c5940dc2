// Any four 32-bit fields through the birth chart, its lines, the lunar date
// and the zodiac animal: no crash, no hang, and answers that hold together.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "chart/birth_chart.h"
#include "platform/calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t fields[4] = {0, 0, 0, 0};
  std::memcpy(fields, data, size < sizeof fields ? size : sizeof fields);
  const velmora::BirthTime birth{fields[0], fields[1], fields[2], fields[3]};
  const velmora::BirthChart chart = velmora::ComputeBirthChart(birth);
  const velmora::ChartLines lines = velmora::ComputeChartLines(birth, chart);
  const velmora::LunarDay lunar = velmora::LunarDateOf(birth);
  const std::string animal = velmora::ZodiacAnimalOf(birth);

  const bool inRange = velmora::InCalendarRange({birth.year, birth.month, birth.day, birth.hour});
  int total = 0;
  for (int count : chart.counts) total += count;
  if (inRange) {
    // Four found pillars: eight elements, a 2-byte animal, a real lunar date.
    if (total != 8 || chart.elementText.size() != 24 || animal.size() != 2) __builtin_trap();
    if (lunar.month < 1 || lunar.month > 12 || lunar.day < 1 || lunar.day > 30) __builtin_trap();
  } else {
    if (total != 0 || !animal.empty() || lunar.year != 0 || lunar.month != 0 || lunar.day != 0) __builtin_trap();
  }
  if (lines.favourable.size() < 2 || lines.nayin.empty()) __builtin_trap();
  return 0;
}
