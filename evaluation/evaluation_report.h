// The coloured evaluation report of a name and birth moment.
#pragma once
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "chart/birth_chart.h"
#include "evaluation/five_grids.h"
#include "evaluation/name_score.h"

namespace velmora {

// Windows colour values (0x00BBGGRR).
enum class ReportColour : uint32_t { Red = 255, Magenta = 16711935, Blue = 16711680 };

struct ReportRun {
  std::string text;  // GBK
  ReportColour colour;
};

// What the report reads from the window besides its arguments.
struct EvaluationContext {
  BirthFieldTexts generationBirth;  // 编辑框7, 编辑框8, 编辑框9 (the score's birth fields)
  std::string evaluationMonth;      // 编辑框3 (constellation month)
  std::string evaluationDay;        // 编辑框5 (constellation day)
  RunFlags flags;
};

struct EvaluationReport {
  std::vector<ReportRun> runs;  // one per appended row, in order
  std::string score;
  FiveGrids grids;
  ThreeTalentNumbers talents;
  BirthChart chart;
  LunarDay lunar;
  std::string zodiac;
};

EvaluationReport EvaluateName(std::string_view familyName, std::string_view givenName, const BirthTime& birth,
                              std::string_view fallbackScore, const EvaluationContext& context);

// The whole report text: the runs' texts in order, colours dropped.
std::string ReportText(const EvaluationReport& report);

// The explanation block of a grid number: title, "(", luck class, ")", then
// 基业, 家庭, 健康 and 含义 on their own lines; only the literals for a number
// outside 1..81.
std::string NumerologyBlock(int number);

// A result or candidate row taken apart for evaluation.
struct ParsedResultRow {
  std::string fullName;
  std::string givenName;      // last 2 or 4 bytes by the length combo's "1"/"2"; else empty
  std::string fallbackScore;  // the part after "[" with every "]" removed ("92分")
};
// nullopt when splitting at "[" does not give exactly two parts. The split
// and the removal of "]" go by GBK characters, so a double-byte character
// whose second byte is 0x5B or 0x5D stays whole.
std::optional<ParsedResultRow> ParseResultRow(std::string_view rowText, std::string_view givenLengthText);

// The analyse button's fallback score: a decimal text 69..100.
std::string DrawAnalyseFallbackScore(std::mt19937& random);

}  // namespace velmora
