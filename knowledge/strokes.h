// Stroke counts for name numerology: traditional form, radicals in full
// form, numerals by value. The only stroke source of the five grids.
#pragma once
#include <string_view>

namespace velmora {

// Count of the first table entry whose key is exactly `character` (two GBK
// bytes); -1 for anything else (absent, empty, two characters, ASCII).
int LookUpStrokeCount(std::string_view character);

}  // namespace velmora
