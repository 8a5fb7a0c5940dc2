// First pinyin reading of each character of a GBK text, without separators.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// One key of the pinyin table and its readings (GBK, tone-marked vowels as
// GBK pinyin letters); the first reading is the one used.
struct PinyinEntry {
  std::string key;
  std::vector<std::string> readings;
};

// Simplified and traditional characters of GBK, in the general stroke
// table's key order; prepared on first use.
const std::vector<PinyinEntry>& PinyinTable();

// The text is taken two bytes at a time; a last odd byte is ignored. A piece
// without an entry takes the pinyin service's first reading.
std::string PinyinText(std::string_view text);

}  // namespace velmora
