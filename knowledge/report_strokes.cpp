#include "knowledge/report_strokes.h"

#include <array>
#include <cstdint>

#include "platform/gbk.h"
#include "platform/text_conversion.h"

namespace velmora::embedded {
extern const std::string_view kReportStrokeListsText;
extern const std::string_view kGeneralStrokesText;
}  // namespace velmora::embedded

namespace velmora {

namespace {

std::vector<StrokeList> ParseLists(std::string_view text) {
  std::vector<StrokeList> lists;
  ForEachDataLine(text, [&](std::string_view line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return;
    const int count = IntegerFieldValue(line.substr(0, blank));
    if (count > 0) lists.push_back({count, std::string(line.substr(blank + 1))});
  });
  return lists;
}

std::vector<GeneralStrokeEntry> ParseGeneral(std::string_view text) {
  std::vector<GeneralStrokeEntry> entries;
  ForEachDataLine(text, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return;
    const int count = IntegerFieldValue(line.substr(tab + 1));
    if (count > 0) entries.push_back({std::string(line.substr(0, tab)), count});
  });
  return entries;
}

// Value of every character held by a list: later (higher) lists win.
struct ListIndex {
  ListIndex() {
    values.fill(0);
    for (const StrokeList& list : StrokeLists()) {
      const std::string& chars = list.characters;
      for (size_t i = 0; i + 1 < chars.size(); i += 2) {
        const int index = GbkCodeIndex(std::string_view(chars).substr(i, 2));
        if (index >= 0) values[static_cast<size_t>(index)] = static_cast<uint8_t>(list.count);
      }
    }
  }
  std::array<uint8_t, kGbkCodeCount> values{};
};

struct GeneralIndex {
  GeneralIndex() {
    values.fill(0);
    for (const GeneralStrokeEntry& entry : GeneralStrokeTable()) {
      // The one key of two characters can never equal a 2-byte piece.
      const int index = GbkCodeIndex(entry.key);
      if (index >= 0 && values[static_cast<size_t>(index)] == 0) {
        values[static_cast<size_t>(index)] = static_cast<uint8_t>(entry.count);
      }
    }
  }
  std::array<uint8_t, kGbkCodeCount> values{};
};

int ListValue(std::string_view character) {
  static const ListIndex index;
  const int i = GbkCodeIndex(character);
  return i < 0 ? 0 : index.values[static_cast<size_t>(i)];
}

int GeneralValue(std::string_view character) {
  static const GeneralIndex index;
  const int i = GbkCodeIndex(character);
  return i < 0 ? 0 : index.values[static_cast<size_t>(i)];
}

}  // namespace

const std::vector<StrokeList>& StrokeLists() {
  static const std::vector<StrokeList> lists = ParseLists(embedded::kReportStrokeListsText);
  return lists;
}

const std::vector<GeneralStrokeEntry>& GeneralStrokeTable() {
  static const std::vector<GeneralStrokeEntry> table = ParseGeneral(embedded::kGeneralStrokesText);
  return table;
}

int LookUpReportStrokeCount(std::string_view character) {
  if (const int value = ListValue(character); value >= 1) return value;
  const std::string traditional = TextConversionService(character);
  if (traditional.empty() || static_cast<unsigned char>(traditional[0]) < 127) return 0;
  return GeneralValue(std::string_view(traditional).substr(0, 2));
}

std::string StrokeCountsText(std::string_view text) {
  std::string out;
  bool first = true;
  for (std::string_view unit : CharacterUnits(text)) {
    if (!first) out += '-';
    first = false;
    out += std::to_string(LookUpReportStrokeCount(unit));
  }
  return out;
}

}  // namespace velmora
