// Elements of the stem and branch of each term of the sixty-term cycle.
#pragma once
#include <string_view>

namespace velmora {

// The built-in source text: the 60 rows in cycle order joined by "\r\n",
// no break after the last (478 bytes of GBK).
std::string_view CycleElementSourceText();

// Parses the built-in source once; later calls do nothing.
void LoadCycleElementTable();

// Row n (1..60): stem element, ",", branch element, "," (GBK, 6 bytes).
// Empty for n outside 1..60.
std::string_view LookUpCycleElements(int n);

}  // namespace velmora
