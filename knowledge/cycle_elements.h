// Elements of the stem and branch of each term of the sixty-term cycle.
#pragma once
#include <string_view>

namespace velmora {

// Parses the built-in 478-byte source once; later calls do nothing.
void LoadCycleElementTable();

// Row n (1..60): stem element, ",", branch element, "," (GBK, 6 bytes).
// Empty for n outside 1..60.
std::string_view LookUpCycleElements(int n);

}  // namespace velmora
