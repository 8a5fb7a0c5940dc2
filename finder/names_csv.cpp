#include "finder/names_csv.h"

#include "finder/name_profile.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

std::string Field(const CsvCell& cell) {
  std::string value = cell.text;
  if (!cell.number && !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos) {
    value.insert(value.begin(), '\'');
  }
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

CsvCell Text(std::string_view gbk) { return {GbkToUtf8Lossy(gbk), false}; }
CsvCell Number(int64_t n) { return {std::to_string(n), true}; }

}  // namespace

std::string CsvDocument(const std::vector<std::vector<CsvCell>>& rows) {
  // The byte order mark tells a spreadsheet the file is UTF-8.
  static constexpr char kUtf8Bom[] = {'\xEF', '\xBB', '\xBF'};
  std::string out(kUtf8Bom, sizeof kUtf8Bom);
  for (const std::vector<CsvCell>& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ',';
      out += Field(row[i]);
    }
    out += "\r\n";
  }
  return out;
}

std::string FinderNamesCsv(const std::vector<FinderName>& names) {
  std::vector<std::vector<CsvCell>> rows;
  rows.reserve(names.size() + 1);
  std::vector<CsvCell> header;
  for (const char* h : {"名字", "姓", "名", "拼音", "综合", "数理分", "平仄", "常见度", "出处", "理由"}) {
    header.push_back({h, false});
  }
  // The parts' columns by their ASCII ids, for scripts.
  for (size_t p = 0; p < kRankPartCount; ++p) {
    header.push_back({"points_" + std::string(RankPartId(static_cast<RankPart>(p))), false});
  }
  rows.push_back(std::move(header));
  for (const FinderName& n : names) {
    std::string reasons;
    for (const RankReason& r : n.reasons) reasons += (reasons.empty() ? "" : "；") + GbkToUtf8Lossy(ReasonText(r));
    if (!n.soundForm.empty()) reasons += (reasons.empty() ? "" : "；") + GbkToUtf8Lossy(n.soundForm);
    std::vector<CsvCell> row = {Text(n.full),   Text(n.full.substr(0, n.full.size() - n.given.size())),
                                Text(n.given),  Text(n.pinyin),
                                Number(n.rank), Number(n.score),
                                Text(n.tones),  Text(NameBandText(n.band)),
                                Text(n.source), {reasons, false}};
    for (int points : n.points) row.push_back(Number(points));
    rows.push_back(std::move(row));
  }
  return CsvDocument(rows);
}

}  // namespace velmora
