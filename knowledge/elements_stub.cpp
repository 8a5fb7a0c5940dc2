// Placeholder until the element, numerology, cycle and constellation tables land.
#include "knowledge/constellation.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/elements.h"
#include "knowledge/numerology.h"

namespace velmora {
std::string_view LookUpElement(std::string_view) { return {}; }
std::string ElementsText(std::string_view) { return {}; }
const std::vector<NumerologyEntry>& LoadNumerologyTable() {
  static const std::vector<NumerologyEntry> table;
  return table;
}
const NumerologyEntry& LookUpNumerology(int) {
  static const NumerologyEntry empty;
  return empty;
}
std::string_view NumerologySourceText() { return {}; }
void LoadCycleElementTable() {}
std::string_view LookUpCycleElements(int) { return {}; }
std::string LookUpConstellation(int, int) { return {}; }
}  // namespace velmora
