#include "knowledge/numerology.h"

#include <string>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kNumerologyText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

constexpr std::string_view kRecordSeparator = "*******";
constexpr std::string_view kFieldSeparator = "---";
constexpr int kNumbers = 81;

// Splits at every separator, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t hit = text.find(separator, start);
    if (hit == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, hit - start));
    start = hit + separator.size();
  }
}

// The data file keeps one record a line for readable diffs; the program's
// source text joins the records with the record separator instead.
std::string BuildSourceText(std::string_view lines) {
  std::string source;
  bool first = true;
  ForEachDataLine(lines, [&](std::string_view line) {
    if (!first) source += kRecordSeparator;
    first = false;
    source += line;
  });
  return source;
}

std::vector<NumerologyEntry> ParseTable(std::string_view source) {
  std::vector<NumerologyEntry> table;
  table.reserve(kNumbers);
  for (std::string_view record : Split(source, kRecordSeparator)) {
    if (static_cast<int>(table.size()) == kNumbers) break;
    std::vector<std::string_view> fields = Split(record, kFieldSeparator);
    fields.resize(6);  // a short record keeps empty texts, never reads past its fields
    table.push_back(NumerologyEntry{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                                    std::string(fields[3]), std::string(fields[4]), std::string(fields[5])});
  }
  // Every number keeps its slot even if the text were short.
  table.resize(kNumbers);
  return table;
}

}  // namespace

std::string_view NumerologySourceText() {
  static const std::string source = BuildSourceText(embedded::kNumerologyText);
  return source;
}

const std::vector<NumerologyEntry>& LoadNumerologyTable() {
  static const std::vector<NumerologyEntry> table = ParseTable(NumerologySourceText());
  return table;
}

const NumerologyEntry& LookUpNumerology(int n) {
  static const NumerologyEntry empty;
  static const std::vector<NumerologyEntry>& table = LoadNumerologyTable();
  if (n < 1 || n > kNumbers) return empty;
  return table[static_cast<size_t>(n - 1)];
}

}  // namespace velmora
