// Western constellation of a month and day.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace velmora {

// One sign with the days it covers: from (firstMonth, firstDay) to the end
// of that month, and from the start of lastMonth to (lastMonth, lastDay).
struct ConstellationSign {
  std::string name;         // GBK, "白羊座"
  std::string description;  // GBK, shown unchanged
  int firstMonth;
  int firstDay;
  int lastMonth;
  int lastDay;
};

// The twelve signs in the order they are tested.
const std::array<ConstellationSign, 12>& ConstellationSigns();

// The first sign whose range holds (month, day), or nullptr. Day counts are
// not checked against the month, so (2, 30) is 双鱼座 and (4, -3) 白羊座.
const ConstellationSign* FindConstellationSign(int month, int day);

// "<month>月<day>日\r\n<sign>\r\n<description>" in GBK; with no matching
// sign the name and description are empty.
std::string LookUpConstellation(int month, int day);

}  // namespace velmora
