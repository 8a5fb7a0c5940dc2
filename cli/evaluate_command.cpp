// velmora-cli evaluate: the coloured evaluation report of a name.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/cli_common.h"
#include "evaluation/evaluation_report.h"

namespace velmora::cli {
namespace {

struct EvaluateOptions {
  std::string surname;
  std::string given;
  std::string birth;
  int hour = 0;
  bool plain = false;
  bool json = false;
  bool gbk = false;
  bool fixedCharacterUsed = false;
  int lastRunGivenLength = 0;
  std::optional<std::string> fallback;
  std::optional<std::string> month;
  std::optional<std::string> day;
};

std::string_view ColourName(ReportColour colour) {
  switch (colour) {
    case ReportColour::Red: return "red";
    case ReportColour::Magenta: return "magenta";
    case ReportColour::Blue: return "blue";
  }
  return "";
}

std::string_view AnsiColour(ReportColour colour) {
  switch (colour) {
    case ReportColour::Red: return "\x1b[31m";
    case ReportColour::Magenta: return "\x1b[35m";
    case ReportColour::Blue: return "\x1b[34m";
  }
  return "";
}

// Terminal lines end in "\n"; the report's own "\r\n" stays in --gbk and --json.
std::string TerminalText(std::string_view gbk) {
  std::string utf8 = ToUtf8(gbk);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
    out += utf8[i];
  }
  return out;
}

void PrintJson(const EvaluationReport& report) {
  const auto text = [](std::string_view gbk) { return JsonString(ToUtf8(gbk)); };
  const FiveGrids& g = report.grids;
  const ThreeTalentNumbers& t = report.talents;
  std::ostream& out = std::cout;
  out << "{\n  \"score\": " << text(report.score) << ",\n";
  out << "  \"grids\": {\"heaven\": " << g.heaven << ", \"person\": " << g.person << ", \"earth\": " << g.earth
      << ", \"outer\": " << g.outer << ", \"total\": " << g.total << "},\n";
  out << "  \"threeTalents\": {\"heaven\": " << t.heaven << ", \"person\": " << t.person << ", \"earth\": " << t.earth
      << "},\n";
  out << "  \"chart\": {\"pillars\": [";
  for (size_t i = 0; i < report.chart.pillars.size(); ++i) out << (i ? ", " : "") << text(report.chart.pillars[i]);
  out << "], \"elementText\": " << text(report.chart.elementText) << ", \"counts\": {";
  const char* const elements[] = {"金", "木", "水", "火", "土"};
  for (size_t i = 0; i < report.chart.counts.size(); ++i) {
    out << (i ? ", " : "") << JsonString(elements[i]) << ": " << report.chart.counts[i];
  }
  out << "}, \"missingText\": " << text(report.chart.missingText) << "},\n";
  out << "  \"lunar\": {\"year\": " << report.lunar.year << ", \"month\": " << report.lunar.month
      << ", \"day\": " << report.lunar.day << "},\n";
  out << "  \"zodiac\": " << text(report.zodiac) << ",\n";
  out << "  \"runs\": [";
  for (size_t i = 0; i < report.runs.size(); ++i) {
    const ReportRun& run = report.runs[i];
    out << (i ? ",\n    " : "\n    ") << "{\"colour\": \"" << ColourName(run.colour)
        << "\", \"value\": " << static_cast<uint32_t>(run.colour) << ", \"text\": " << text(run.text) << "}";
  }
  out << "\n  ]\n}\n";
}

void Run(const EvaluateOptions& options) {
  const std::string surname = ToGbkOrThrow(options.surname, "surname");
  const std::string given = ToGbkOrThrow(options.given, "given name");

  BirthTime birth;
  ParseDate(options.birth, birth.year, birth.month, birth.day);
  birth.hour = options.hour;

  EvaluationContext context;
  // The evaluation page shows the evaluated date unless told otherwise.
  context.evaluationMonth = options.month ? ToGbkOrThrow(*options.month, "month") : std::to_string(birth.month);
  context.evaluationDay = options.day ? ToGbkOrThrow(*options.day, "day") : std::to_string(birth.day);
  context.flags.fixedCharacterUsed = options.fixedCharacterUsed;
  context.flags.lastRunGivenLength = options.lastRunGivenLength;

  // With a row's score text the request is a list row's; without, the
  // analyse button's.
  std::optional<std::string> rowScore;
  if (options.fallback) rowScore = ToGbkOrThrow(*options.fallback, "row score");

  const EvaluationReport report = EvaluateName(surname, given, birth, rowScore, context);
  if (options.json) {
    PrintJson(report);
  } else if (options.gbk) {
    std::cout << ReportText(report);
  } else if (!options.plain && isatty(STDOUT_FILENO)) {
    for (const ReportRun& run : report.runs) std::cout << AnsiColour(run.colour) << TerminalText(run.text) << "\x1b[0m";
  } else {
    std::cout << TerminalText(ReportText(report));
  }
  std::cout.flush();
}

}  // namespace

void AddEvaluateCommand(CLI::App& app) {
  auto options = std::make_shared<EvaluateOptions>();
  CLI::App* command = app.add_subcommand("evaluate", "The evaluation report of a name and birth moment");
  command->add_option("--surname", options->surname, "family name (UTF-8)")->required();
  command->add_option("--given", options->given, "given name (UTF-8)")->required();
  command->add_option("--birth", options->birth, "birth date YYYY-MM-DD")->required();
  command->add_option("--hour", options->hour, "birth hour (default 0, an empty box)");
  command->add_flag("--plain", options->plain, "no colours, even on a terminal");
  command->add_flag("--json", options->json, "score, grids, talents, chart and the coloured runs as JSON");
  command->add_flag("--gbk", options->gbk, "the report text as raw GBK bytes, CR LF line ends");
  command->add_flag("--fixed-character-used", options->fixedCharacterUsed,
                    "a run with a fixed character has happened: a row's score text stands for the score");
  command->add_option("--last-run-given-length", options->lastRunGivenLength,
                      "given-name length of the latest run's candidates: 0 (no run), 1 or 2")
      ->check(CLI::Range(0, 2));
  command->add_option("--fallback", options->fallback,
                      "score text of the list row evaluated (\"92分\"); without it the request is the analyse "
                      "button's, which always shows the computed score");
  command->add_option("--month", options->month, "evaluation page's month text for the constellation");
  command->add_option("--day", options->day, "evaluation page's day text for the constellation");
  command->callback([options] { Run(*options); });
}

}  // namespace velmora::cli
