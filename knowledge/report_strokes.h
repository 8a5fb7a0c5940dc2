// Stroke counts printed in the report's stroke line (not used for scoring).
#pragma once
#include <string>
#include <string_view>

namespace velmora {

// Report stroke count of one character unit; 0 when found nowhere.
int LookUpReportStrokeCount(std::string_view character);

// Counts of the character units of a text joined by "-" ("15-17" for 欧阳).
std::string StrokeCountsText(std::string_view text);

}  // namespace velmora
