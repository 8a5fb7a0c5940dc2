// Any bytes through the element lookups; any integers through the number lookups.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "knowledge/constellation.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/elements.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::string_view element = velmora::LookUpElement(text);
  if (!element.empty() && (size != 2 || element.size() != 2)) __builtin_trap();

  // One element word (or nothing) per unit, separated by '-'.
  const std::string joined = velmora::ElementsText(text);
  const size_t units = velmora::CharacterUnits(text).size();
  size_t hyphens = 0;
  for (char c : joined) hyphens += c == '-';
  if (units == 0 ? !joined.empty() : hyphens != units - 1) __builtin_trap();
  if (joined.size() > units * 3) __builtin_trap();

  if (size >= 8) {
    int a = 0;
    int b = 0;
    std::memcpy(&a, data, sizeof a);
    std::memcpy(&b, data + 4, sizeof b);
    const velmora::NumerologyEntry& entry = velmora::LookUpNumerology(a);
    if ((a < 1 || a > 81) != entry.title.empty()) __builtin_trap();
    const std::string_view row = velmora::LookUpCycleElements(a);
    if ((a < 1 || a > 60) != row.empty()) __builtin_trap();
    const std::string sign = velmora::LookUpConstellation(a, b);
    if (sign.find("\r\n") == std::string::npos) __builtin_trap();
  }
  return 0;
}
