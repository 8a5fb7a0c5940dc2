#include "evaluation/evaluation_report.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "knowledge/constellation.h"
#include "knowledge/elements.h"
#include "knowledge/numerology.h"
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "platform/gbk.h"
#include "platform/text_conversion.h"

namespace velmora {
namespace {

// The report's fixed wording, in GBK. The comment after each literal is the
// same text in UTF-8.
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kScore =
    "\xC3\xFB\xD7\xD6\xD7\xDC\xB7\xD6\xA3\xA8\xBD\xF6\xB9\xA9\xB2\xCE\xBF\xBC\xA3\xA9\xA3\xBA";  // 名字总分（仅供参考）：
constexpr std::string_view kBasicHeading =
    "----------------------\xBB\xF9\xB1\xBE\xD0\xC5\xCF\xA2--------------------------------\r\n";  // 基本信息
constexpr std::string_view kName = "\xD0\xD5\xC3\xFB\xA3\xBA";                                // 姓名：
constexpr std::string_view kTraditionalName = "\xD0\xD5\xC3\xFB\xA3\xA8\xB7\xB1\xCC\xE5\xA3\xA9\xA3\xBA";  // 姓名（繁体）：
constexpr std::string_view kLunarDate = "\xC5\xA9\xC0\xFA\xC8\xD5\xC6\xDA\xA3\xBA";  // 农历日期：
constexpr std::string_view kYear = "\xC4\xEA";                                      // 年
constexpr std::string_view kMonth = "\xD4\xC2";                                     // 月
constexpr std::string_view kDayCrLf = "\xC8\xD5\r\n";                                // 日\r\n
constexpr std::string_view kSounds = "\xC3\xFB\xD7\xD6\xD2\xF4\xD4\xCF\xA3\xBA";      // 名字音韵：
constexpr std::string_view kStrokes = "\xC3\xFB\xD7\xD6\xB1\xCA\xBB\xAD\xA3\xBA";     // 名字笔画：
constexpr std::string_view kElements = "\xC3\xFB\xD7\xD6\xCE\xE5\xD0\xD0\xA3\xBA";    // 名字五行：
constexpr std::string_view kDash = "\xA1\xAA";                                       // —
constexpr std::string_view kGridsHeaven = "\xCE\xE5\xB8\xF1\xA3\xBA\xCC\xEC\xB8\xF1(";  // 五格：天格(
constexpr std::string_view kGridsPerson = ") \xC8\xCB\xB8\xF1(";                       // ) 人格(
constexpr std::string_view kGridsEarth = ") \xB5\xD8\xB8\xF1(";                        // ) 地格(
constexpr std::string_view kGridsOuter = ") \xCD\xE2\xB8\xF1(";                        // ) 外格(
constexpr std::string_view kGridsTotal = ") \xD7\xDC\xB8\xF1(";                        // ) 总格(
constexpr std::string_view kCloseCrLf = ")\r\n";
constexpr std::string_view kTalentsHeaven = "\xC8\xFD\xB2\xC5\xA3\xBA\xCC\xEC\xB2\xC5(";  // 三才：天才(
constexpr std::string_view kTalentsPerson = ")\xA1\xFA\xC8\xCB\xB2\xC5(";                // )→人才(
constexpr std::string_view kTalentsEarth = ")\xA1\xFA\xB5\xD8\xB2\xC5(";                 // )→地才(
constexpr std::string_view kTalentsEnd = ")\r\n\r\n\r\n";
constexpr std::string_view kGridsHeading =
    "----------------------\xCE\xE5\xB8\xF1\xCA\xCD\xD2\xE5--------------------------------\r\n";  // 五格释义
// 天格：乃祖先留下来的，其数理对人影响不大。
constexpr std::string_view kHeavenIntro =
    "\xCC\xEC\xB8\xF1\xA3\xBA\xC4\xCB\xD7\xE6\xCF\xC8\xC1\xF4\xCF\xC2\xC0\xB4\xB5\xC4\xA3\xAC\xC6\xE4\xCA\xFD\xC0\xED"
    "\xB6\xD4\xC8\xCB\xD3\xB0\xCF\xEC\xB2\xBB\xB4\xF3\xA1\xA3\r\n\r\n";
// 人格：又称主运，是整个姓名的中心点，人一生的命运，均由此人格推断。
constexpr std::string_view kPersonIntro =
    "\xC8\xCB\xB8\xF1\xA3\xBA\xD3\xD6\xB3\xC6\xD6\xF7\xD4\xCB\xA3\xAC\xCA\xC7\xD5\xFB\xB8\xF6\xD0\xD5\xC3\xFB\xB5\xC4"
    "\xD6\xD0\xD0\xC4\xB5\xE3\xA3\xAC\xC8\xCB\xD2\xBB\xC9\xFA\xB5\xC4\xC3\xFC\xD4\xCB\xA3\xAC\xBE\xF9\xD3\xC9\xB4\xCB"
    "\xC8\xCB\xB8\xF1\xCD\xC6\xB6\xCF\xA1\xA3\r\n\r\n";
// 地格：由名字全部笔画数构成，称为前运，主管人中年以前的活动力。
constexpr std::string_view kEarthIntro =
    "\xB5\xD8\xB8\xF1\xA3\xBA\xD3\xC9\xC3\xFB\xD7\xD6\xC8\xAB\xB2\xBF\xB1\xCA\xBB\xAD\xCA\xFD\xB9\xB9\xB3\xC9\xA3\xAC"
    "\xB3\xC6\xCE\xAA\xC7\xB0\xD4\xCB\xA3\xAC\xD6\xF7\xB9\xDC\xC8\xCB\xD6\xD0\xC4\xEA\xD2\xD4\xC7\xB0\xB5\xC4\xBB\xEE"
    "\xB6\xAF\xC1\xA6\xA1\xA3\r\n\r\n";
// 总格：主中年至晚年的命运，又称后运。
constexpr std::string_view kTotalIntro =
    "\xD7\xDC\xB8\xF1\xA3\xBA\xD6\xF7\xD6\xD0\xC4\xEA\xD6\xC1\xCD\xED\xC4\xEA\xB5\xC4\xC3\xFC\xD4\xCB\xA3\xAC\xD3\xD6"
    "\xB3\xC6\xBA\xF3\xD4\xCB\xA1\xA3\r\n\r\n";
// 外格：主管命运之灵力。
constexpr std::string_view kOuterIntro =
    "\xCD\xE2\xB8\xF1\xA3\xBA\xD6\xF7\xB9\xDC\xC3\xFC\xD4\xCB\xD6\xAE\xC1\xE9\xC1\xA6\xA1\xA3\r\n\r\n";
constexpr std::string_view kConstellationHeading =
    "----------------------\xD0\xC7\xD7\xF9\xBD\xE2\xCA\xCD--------------------------------\r\n";  // 星座解释
constexpr std::string_view kDoubleCrLf = "\r\n\r\n";

// Pieces of a numerology block.
constexpr std::string_view kOpen = "(";
constexpr std::string_view kFoundation = ")\r\n\xBB\xF9\xD2\xB5\xA3\xBA";  // )\r\n基业：
constexpr std::string_view kFamily = "\r\n\xBC\xD2\xCD\xA5\xA3\xBA";       // \r\n家庭：
constexpr std::string_view kHealth = "\r\n\xBD\xA1\xBF\xB5\xA3\xBA";       // \r\n健康：
constexpr std::string_view kMeaning = "\r\n\xBA\xAC\xD2\xE5";              // \r\n含义 (no colon)

std::string Concat(std::initializer_list<std::string_view> pieces) {
  size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

class RunWriter {
 public:
  explicit RunWriter(std::vector<ReportRun>& runs) : runs_(runs) {}
  void Write(ReportColour colour, std::initializer_list<std::string_view> pieces) {
    runs_.push_back(ReportRun{Concat(pieces), colour});
  }
  void Write(ReportColour colour, std::string text) { runs_.push_back(ReportRun{std::move(text), colour}); }

 private:
  std::vector<ReportRun>& runs_;
};

// The three name rows list the family part (traditional form) and then
// each given-name character; a given name of one or two characters only.
struct NameRowParts {
  std::string family;
  std::string first;
  std::string second;  // empty for a one-character given name
};

std::string NameRow(std::string_view label, const NameRowParts& parts, bool twoCharacters) {
  if (twoCharacters) return Concat({label, parts.family, kDash, parts.first, kDash, parts.second, kCrLf});
  return Concat({label, parts.family, kDash, parts.first, kCrLf});
}

}  // namespace

std::string NumerologyBlock(int number) {
  const NumerologyEntry& entry = LookUpNumerology(number);
  return Concat({entry.title, kOpen, entry.luckClass, kFoundation, entry.foundation, kFamily, entry.family, kHealth,
                 entry.health, kMeaning, entry.meaning, kDoubleCrLf});
}

EvaluationReport EvaluateName(std::string_view familyName, std::string_view givenName, const BirthTime& birth,
                              std::optional<std::string_view> rowScore, const EvaluationContext& context) {
  EvaluationReport report;
  const std::string traditionalFamily = TextConversionService(familyName);
  const std::string traditionalGiven = TextConversionService(givenName);
  report.grids = ComputeFiveGrids(familyName, givenName);
  report.talents = ComputeThreeTalents(report.grids);
  report.chart = ComputeBirthChart(birth);
  report.score = ScoreName(report.grids, givenName, report.chart.missingText, birth, context.flags, rowScore);
  report.lunar = LunarDateOf(birth);
  report.zodiac = ZodiacAnimalOf(birth);

  const FiveGrids& g = report.grids;
  const ThreeTalentNumbers& t = report.talents;
  constexpr auto red = ReportColour::Red;
  constexpr auto magenta = ReportColour::Magenta;
  constexpr auto blue = ReportColour::Blue;

  report.runs.reserve(32);
  RunWriter out(report.runs);
  out.Write(red, {kScore, report.score, kCrLf});
  out.Write(magenta, {kBasicHeading});
  out.Write(blue, {kName, familyName, givenName, kCrLf});
  out.Write(blue, {kTraditionalName, traditionalFamily, traditionalGiven, kCrLf});
  out.Write(blue, {kLunarDate, std::to_string(report.lunar.year), kYear, std::to_string(report.lunar.month), kMonth,
                   std::to_string(report.lunar.day), kDayCrLf});
  // The chart rows are the chart's own lines, with the name rows set in between.
  ChartLines lines = ChartLinesOf(report.chart, report.zodiac);
  out.Write(blue, std::move(lines.zodiac));
  out.Write(blue, std::move(lines.pillars));
  out.Write(blue, std::move(lines.eightCharacters));
  out.Write(blue, std::move(lines.pillarElements));
  out.Write(blue, std::move(lines.nayin));

  // Only a given name of exactly one or two characters gets the name rows;
  // the family part is read in its traditional form, the given name as typed.
  if (givenName.size() == 2 || givenName.size() == 4) {
    const bool two = givenName.size() == 4;
    const std::string_view first = givenName.substr(0, 2);
    const std::string_view second = givenName.substr(givenName.size() - 2);
    out.Write(blue, NameRow(kSounds, {PinyinText(traditionalFamily), PinyinText(first), PinyinText(second)}, two));
    out.Write(blue, NameRow(kStrokes,
                            {StrokeCountsText(traditionalFamily), StrokeCountsText(first), StrokeCountsText(second)},
                            two));
    out.Write(blue, NameRow(kElements,
                            {ElementsText(traditionalFamily), std::string(LookUpElement(first)),
                             std::string(LookUpElement(second))},
                            two));
  }

  out.Write(blue, std::move(lines.elementText));
  out.Write(blue, std::move(lines.counts));
  out.Write(blue, std::move(lines.missing));
  out.Write(blue, std::move(lines.favourable));
  out.Write(blue, {kGridsHeaven, std::to_string(g.heaven), kGridsPerson, std::to_string(g.person), kGridsEarth,
                   std::to_string(g.earth), kGridsOuter, std::to_string(g.outer), kGridsTotal,
                   std::to_string(g.total), kCloseCrLf});
  out.Write(blue, {kTalentsHeaven, std::to_string(t.heaven), kTalentsPerson, std::to_string(t.person), kTalentsEarth,
                   std::to_string(t.earth), kTalentsEnd});

  // The explanations run heaven, person, earth, total, outer: outer last,
  // unlike the grid row above.
  out.Write(magenta, {kGridsHeading});
  out.Write(red, {kHeavenIntro});
  out.Write(blue, NumerologyBlock(g.heaven));
  out.Write(red, {kPersonIntro});
  out.Write(blue, NumerologyBlock(g.person));
  out.Write(red, {kEarthIntro});
  out.Write(blue, NumerologyBlock(g.earth));
  out.Write(red, {kTotalIntro});
  out.Write(blue, NumerologyBlock(g.total));
  out.Write(red, {kOuterIntro});
  out.Write(blue, NumerologyBlock(g.outer));

  out.Write(magenta, {kConstellationHeading});
  out.Write(blue, {LookUpConstellation(IntegerFieldValue(context.evaluationMonth),
                                       IntegerFieldValue(context.evaluationDay)),
                   kDoubleCrLf});
  return report;
}

std::string ReportText(const EvaluationReport& report) {
  size_t size = 0;
  for (const ReportRun& run : report.runs) size += run.text.size();
  std::string text;
  text.reserve(size);
  for (const ReportRun& run : report.runs) text += run.text;
  return text;
}

}  // namespace velmora
