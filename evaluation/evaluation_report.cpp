#include "evaluation/evaluation_report.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "evaluation/evaluation_words.h"
#include "knowledge/constellation.h"
#include "knowledge/elements.h"
#include "knowledge/name_readings.h"
#include "knowledge/numerology.h"
#include "knowledge/report_strokes.h"
#include "platform/gbk.h"
#include "platform/text_conversion.h"

namespace velmora {
namespace {

using namespace words;

// ASCII pieces of the rows; the Chinese wording is in evaluation_words.txt.
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kDoubleCrLf = "\r\n\r\n";
constexpr std::string_view kCloseCrLf = ")\r\n";
constexpr std::string_view kTalentsEnd = ")\r\n\r\n\r\n";
constexpr std::string_view kOpen = "(";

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

// Elements of the family name read in its traditional form; a traditional
// character without an element (張) takes its simplified form's (张 火).
std::string FamilyElementsText(std::string_view family, std::string_view traditional) {
  const std::vector<std::string_view> simplified = CharacterUnits(family);
  const std::vector<std::string_view> units = CharacterUnits(traditional);
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    if (i > 0) out += '-';
    std::string_view element = LookUpElement(units[i]);
    if (element.empty() && units.size() == simplified.size()) element = LookUpElement(simplified[i]);
    out += element;
  }
  return out;
}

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
    // Spoken as a name: the family name's reading as a family name (单 shàn),
    // each given character's customary reading (中 zhōng). The row stays
    // character by character; the name's reading in context is 名字解读's.
    out.Write(
        blue,
        NameRow(kSounds, {FamilyNameReadingText(familyName), CustomaryReadingText(first), CustomaryReadingText(second)},
                two));
    out.Write(blue,
              NameRow(kStrokes,
                      {StrokeCountsText(traditionalFamily), StrokeCountsText(first), StrokeCountsText(second)}, two));
    out.Write(blue, NameRow(kElements,
                            {FamilyElementsText(familyName, traditionalFamily), std::string(LookUpElement(first)),
                             std::string(LookUpElement(second))},
                            two));
  }

  out.Write(blue, std::move(lines.elementText));
  out.Write(blue, std::move(lines.counts));
  out.Write(blue, std::move(lines.missing));
  out.Write(blue, std::move(lines.favourable));
  out.Write(blue, {kGridsHeaven, std::to_string(g.heaven), kGridsPerson, std::to_string(g.person), kGridsEarth,
                   std::to_string(g.earth), kGridsOuter, std::to_string(g.outer), kGridsTotal, std::to_string(g.total),
                   kCloseCrLf});
  out.Write(blue, {kTalentsHeaven, std::to_string(t.heaven), kTalentsPerson, std::to_string(t.person), kTalentsEarth,
                   std::to_string(t.earth), kTalentsEnd});

  // The explanations run heaven, person, earth, total, outer: outer last,
  // unlike the grid row above.
  out.Write(magenta, {kGridsHeading});
  // The framing shares the heaven introduction's run, so the section keeps
  // its run per row.
  out.Write(red, {kGridsFraming, kHeavenIntro});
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
  out.Write(blue,
            {LookUpConstellation(IntegerFieldValue(context.evaluationMonth), IntegerFieldValue(context.evaluationDay)),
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
