// Stroke counts printed in the report's stroke line (not used for scoring).
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One report stroke list: its count and its characters (GBK, two bytes each,
// no separators).
struct StrokeList {
  int count = 0;
  std::string characters;
};

// The lists in ascending order of count (1 to 30, 32, 33). A character's
// value is the count of the last list that holds it.
const std::vector<StrokeList>& StrokeLists();

// Plain stroke count of a character as written (radicals not expanded).
struct GeneralStrokeEntry {
  std::string key;
  int count = 0;
};

// Simplified and traditional characters of GBK, in the pinyin table's key
// order; prepared on first use.
const std::vector<GeneralStrokeEntry>& GeneralStrokeTable();

// Report stroke count of one character unit: the highest list holding it,
// else the general count of its traditional form; 0 when found nowhere.
int LookUpReportStrokeCount(std::string_view character);

// Counts of the character units of a text joined by "-" ("15-17" for 欧阳).
std::string StrokeCountsText(std::string_view text);

}  // namespace velmora
