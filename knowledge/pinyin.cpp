/*
 * Turns GBK text into pinyin two bytes at a time. Each piece's first reading comes from a
 * build-made offset table into one shared text, falling back to the pinyin service. PinyinTable
 * separately parses the full tab-and-comma table once, on first use, for callers that need every
 * reading.
 */
#include "knowledge/pinyin.h"

#include <cstdint>

#include "platform/gbk.h"
#include "platform/pinyin_service.h"

namespace velmora::embedded {
extern const std::string_view kPinyinText;
extern const std::string_view kPinyinFirstReadingsText;
extern const uint32_t kPinyinFirstReadings[kGbkCodeCount];
}  // namespace velmora::embedded

namespace velmora {

namespace {

std::vector<PinyinEntry> ParsePinyin(std::string_view text) {
  std::vector<PinyinEntry> entries;
  ForEachDataLine(text, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    // A line without a tab, or with an empty key before it, is skipped.
    if (tab == std::string_view::npos || tab == 0) return;
    PinyinEntry entry{std::string(line.substr(0, tab)), {}};
    std::string_view rest = line.substr(tab + 1);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      const std::string_view reading = rest.substr(0, comma);
      if (!reading.empty()) entry.readings.emplace_back(reading);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    if (!entry.readings.empty()) entries.push_back(std::move(entry));
  });
  return entries;
}

// The first reading of a two-byte key, from the table the build made;
// empty when the key has no entry.
std::string_view FirstReading(std::string_view piece) {
  const int i = GbkCodeIndex(piece);
  if (i < 0) return {};
  const uint32_t entry = embedded::kPinyinFirstReadings[static_cast<size_t>(i)];
  // The entry packs the start offset above bit 8 and the byte length in the low 8 bits: 0x00012305
  // gives offset 0x123, length 5.
  return embedded::kPinyinFirstReadingsText.substr(entry >> 8, entry & 0xFF);
}

}  // namespace

const std::vector<PinyinEntry>& PinyinTable() {
  static const std::vector<PinyinEntry> table = ParsePinyin(embedded::kPinyinText);
  return table;
}

std::string PinyinText(std::string_view text) {
  std::string out;
  // Integer division drops a trailing odd byte: 5 bytes give 2 pieces.
  const size_t pieces = text.size() / 2;
  for (size_t i = 0; i < pieces; ++i) {
    const std::string_view piece = text.substr(2 * i, 2);
    if (const std::string_view reading = FirstReading(piece); !reading.empty()) {
      out += reading;
    } else {
      out += PinyinService(piece, 1);
    }
  }
  return out;
}

}  // namespace velmora
