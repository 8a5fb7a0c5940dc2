#include "knowledge/strokes.h"

#include <array>
#include <cstdint>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kStrokeTableText;
}

namespace velmora {

namespace {

// Parses the embedded "<character> <count>" lines. The data is checked by
// the tests; a malformed line is skipped rather than trusted.
std::vector<StrokeEntry> ParseStrokeTable(std::string_view text) {
  std::vector<StrokeEntry> entries;
  ForEachDataLine(text, [&](std::string_view line) {
    if (line.size() < 4 || line[2] != ' ') return;
    const int count = IntegerFieldValue(line.substr(3));
    if (count > 0) entries.push_back({std::string(line.substr(0, 2)), count});
  });
  return entries;
}

struct StrokeIndex {
  StrokeIndex() {
    counts.fill(-1);
    for (const StrokeEntry& entry : StrokeTable()) {
      const int index = GbkCodeIndex(entry.key);
      // Only the first entry of a character is ever found.
      if (index >= 0 && counts[static_cast<size_t>(index)] < 0) {
        counts[static_cast<size_t>(index)] = static_cast<int8_t>(entry.count);
      }
    }
  }
  std::array<int8_t, kGbkCodeCount> counts{};
};

const StrokeIndex& Index() {
  static const StrokeIndex index;
  return index;
}

}  // namespace

const std::vector<StrokeEntry>& StrokeTable() {
  static const std::vector<StrokeEntry> table = ParseStrokeTable(embedded::kStrokeTableText);
  return table;
}

int LookUpStrokeCount(std::string_view character) {
  const int index = GbkCodeIndex(character);
  if (index < 0) return -1;
  return Index().counts[static_cast<size_t>(index)];
}

}  // namespace velmora
