/*
 * Joins the embedded data lines with CR LF into one static source string. That string is parsed
 * once into sixty views that point into it. Lookups are 1-based.
 */
#include "knowledge/cycle_elements.h"

#include <array>
#include <string>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kCycleElementsText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

constexpr int kTerms = 60;
constexpr std::string_view kRowBreak = "\r\n";

// The data file has one row a line; the source text joins them with CR LF.
std::string BuildSourceText(std::string_view lines) {
  std::string source;
  ForEachDataLine(lines, [&](std::string_view line) {
    // A break goes before every line but the first, so the source never ends in a break.
    if (!source.empty()) source += kRowBreak;
    source += line;
  });
  return source;
}

using CycleTable = std::array<std::string_view, kTerms>;

CycleTable ParseTable(std::string_view source) {
  CycleTable rows{};
  size_t start = 0;
  // Stops after 60 rows or at the end of the text. Rows past a short source stay empty.
  for (int i = 0; i < kTerms && start <= source.size(); ++i) {
    size_t hit = source.find(kRowBreak, start);
    // For the last row, npos as the length takes the rest of the text.
    rows[static_cast<size_t>(i)] = source.substr(start, hit == std::string_view::npos ? hit : hit - start);
    if (hit == std::string_view::npos) break;
    start = hit + kRowBreak.size();
  }
  return rows;
}

const CycleTable& Table() {
  // The views stay valid because they point into the static string kept by CycleElementSourceText.
  static const CycleTable table = ParseTable(CycleElementSourceText());
  return table;
}

}  // namespace

std::string_view CycleElementSourceText() {
  static const std::string source = BuildSourceText(embedded::kCycleElementsText);
  return source;
}

void LoadCycleElementTable() { (void)Table(); }

std::string_view LookUpCycleElements(int n) {
  // For example, n = 0 or n = 61 gives empty, and n = 1 gives rows[0].
  if (n < 1 || n > kTerms) return {};
  return Table()[static_cast<size_t>(n - 1)];
}

}  // namespace velmora
