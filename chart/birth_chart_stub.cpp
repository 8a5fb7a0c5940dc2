// Placeholder until the calendar service and the chart land.
#include "chart/birth_chart.h"

namespace velmora {
BirthChart ComputeBirthChart(const BirthTime&) { return {}; }
std::string NaYinText(const std::array<std::string, 4>&) { return {}; }
ChartLines ComputeChartLines(const BirthTime&, const BirthChart&) { return {}; }
LunarDay LunarDateOf(const BirthTime&) { return {}; }
std::string ZodiacAnimalOf(const BirthTime&) { return {}; }
void StoreChartBirthTime(ChartWindowState& state, const BirthTime& birth) {
  if (state.chartOpened) state.chartBirthTime = birth;
}
}  // namespace velmora
