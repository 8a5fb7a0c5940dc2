// The coloured evaluation report of a name and birth moment.
#pragma once
#include <cstdint>
#include <optional>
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
  std::string evaluationMonth;  // the evaluation page's month and day texts (the constellation)
  std::string evaluationDay;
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

// rowScore: the score text of the list row asked about; none for the
// analyse button (see ScoreName).
EvaluationReport EvaluateName(std::string_view familyName, std::string_view givenName, const BirthTime& birth,
                              std::optional<std::string_view> rowScore, const EvaluationContext& context);

// The whole report text: the runs' texts in order, colours dropped.
std::string ReportText(const EvaluationReport& report);

// The explanation block of a grid number: title, "(", luck class, ")", then
// 基业, 家庭, 健康 and 含义 on their own lines; only the literals for a number
// outside 1..81.
std::string NumerologyBlock(int number);

}  // namespace velmora
