// Stroke counts for name numerology: traditional form, radicals in full
// form, numerals by value. The only stroke source of the five grids.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One entry of the stroke table: a character (two GBK bytes) and its count.
struct StrokeEntry {
  std::string key;
  int count = 0;
};

// The table in its stored order (ascending GBK code, two characters appended
// at the end). Ten characters carry a second entry right after the first,
// which lookups never reach.
const std::vector<StrokeEntry>& StrokeTable();

// Count of the first table entry whose key is exactly `character` (two GBK
// bytes); -1 for anything else (absent, empty, two characters, ASCII).
int LookUpStrokeCount(std::string_view character);

}  // namespace velmora
