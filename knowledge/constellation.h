// Western constellation of a month and day.
#pragma once
#include <string>

namespace velmora {

// "<month>月<day>日\r\n<sign>\r\n<description>" in GBK; with no matching
// sign the name and description are empty.
std::string LookUpConstellation(int month, int day);

}  // namespace velmora
