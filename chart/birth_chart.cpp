#include "chart/birth_chart.h"

#include <cstdint>
#include <cstring>

#include "knowledge/cycle_elements.h"
#include "platform/calendar.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

CivilDateTime ToCivil(const BirthTime& birth) { return {birth.year, birth.month, birth.day, birth.hour}; }

// The fixed words of the chart, converted to GBK once.
struct ChartWords {
  std::array<std::string, 5> elements;  // 金 木 水 火 土
  std::string zodiac, pillars, year, month, day, hour, eight, elementsLine, nayin, elementText;
  std::string colon, counts, countsUnit, missing, favourableNone, favourable;
};

const ChartWords& Words() {
  static const ChartWords words = [] {
    ChartWords w;
    const char* const elements[5] = {"金", "木", "水", "火", "土"};
    for (int i = 0; i < 5; ++i) w.elements[i] = Utf8ToGbkLossy(elements[i]);
    w.zodiac = Utf8ToGbkLossy("属相：");
    w.pillars = Utf8ToGbkLossy("四柱：");
    w.year = Utf8ToGbkLossy("年 ");
    w.month = Utf8ToGbkLossy("月 ");
    w.day = Utf8ToGbkLossy("日 ");
    w.hour = Utf8ToGbkLossy("时");
    w.eight = Utf8ToGbkLossy("八字：");
    w.elementsLine = Utf8ToGbkLossy("五行：");
    w.nayin = Utf8ToGbkLossy("纳音：");
    w.elementText = Utf8ToGbkLossy("五行： ");
    w.counts = Utf8ToGbkLossy("五行个数： ");
    w.colon = Utf8ToGbkLossy("：");
    w.countsUnit = Utf8ToGbkLossy("个");
    w.missing = Utf8ToGbkLossy("五行缺：");
    w.favourableNone = Utf8ToGbkLossy("此喜用神：生辰八字不缺");
    w.favourable = Utf8ToGbkLossy("此喜用神为:");
    return w;
  }();
  return words;
}

constexpr std::string_view kLineEnd = "\r\n";

// Byte-for-byte equality; the four-byte case (every term) is compared as one
// word, since the chart makes up to 240 of these comparisons.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a.size() == 4) {
    uint32_t x = 0, y = 0;
    std::memcpy(&x, a.data(), 4);
    std::memcpy(&y, b.data(), 4);
    return x == y;
  }
  return a == b;
}

}  // namespace

namespace {

// Steps 2 to 4 of the chart on pillars already in place.
void CompleteChart(BirthChart& chart) {
  LoadCycleElementTable();
  chart.elementText.reserve(24);
  for (const std::string& pillar : chart.pillars) {
    for (int n = 1; n <= 60; ++n) {
      if (SameBytes(pillar, CycleTerm(n))) {
        chart.elementText += LookUpCycleElements(n);
        break;
      }
    }
  }
  const ChartWords& words = Words();
  for (int i = 0; i < 5; ++i) {
    chart.counts[i] = CountOccurrences(chart.elementText, words.elements[i]);
    if (chart.counts[i] == 0) {
      chart.missingText += words.elements[i];
      chart.missingText += "  ";
    }
  }
}

}  // namespace

BirthChart ChartOfPillars(const std::array<std::string, 4>& pillars) {
  BirthChart chart;
  chart.pillars = pillars;
  CompleteChart(chart);
  return chart;
}

BirthChart ComputeBirthChart(const BirthTime& birth) {
  BirthChart chart;
  auto& p = chart.pillars;
  FourPillars(ToCivil(birth), p[0], p[1], p[2], p[3]);
  CompleteChart(chart);
  return chart;
}

std::string NaYinText(const std::array<std::string, 4>& pillars) {
  std::string joined;
  for (size_t i = 0; i < pillars.size(); ++i) {
    if (i > 0) joined += ' ';
    joined += NaYin(pillars[i]);
  }
  return std::string(TrimBlanks(joined));
}

ChartLines ChartLinesOf(const BirthChart& chart, std::string_view animal) {
  const ChartWords& w = Words();
  const auto& p = chart.pillars;
  ChartLines lines;
  lines.zodiac = w.zodiac + std::string(animal) + std::string(kLineEnd);
  lines.pillars = w.pillars + p[0] + w.year + p[1] + w.month + p[2] + w.day + p[3] + w.hour + std::string(kLineEnd);
  lines.eightCharacters = w.eight + p[0] + ' ' + p[1] + ' ' + p[2] + ' ' + p[3] + std::string(kLineEnd);
  lines.pillarElements = w.elementsLine + chart.elementText + std::string(kLineEnd);
  lines.nayin = w.nayin + NaYinText(p) + std::string(kLineEnd);
  lines.elementText = w.elementText + chart.elementText + std::string(kLineEnd);
  lines.counts = w.counts;
  for (int i = 0; i < 5; ++i) {
    if (i > 0) lines.counts += "  ";
    lines.counts += w.elements[i] + w.colon + std::to_string(chart.counts[i]) + w.countsUnit;
  }
  lines.counts += kLineEnd;
  lines.missing = w.missing + chart.missingText + std::string(kLineEnd);
  lines.favourable = (chart.missingText.empty() ? w.favourableNone : w.favourable + chart.missingText) +
                     std::string(kLineEnd);
  return lines;
}

ChartLines ComputeChartLines(const BirthTime& birth, const BirthChart& chart) {
  return ChartLinesOf(chart, ZodiacAnimal(ToCivil(birth)));
}

LunarDay LunarDateOf(const BirthTime& birth) {
  LunarDay lunar;
  LunarDate(ToCivil(birth), lunar.year, lunar.month, lunar.day, lunar.leap);
  return lunar;
}

std::string ZodiacAnimalOf(const BirthTime& birth) { return std::string(ZodiacAnimal(ToCivil(birth))); }

}  // namespace velmora
