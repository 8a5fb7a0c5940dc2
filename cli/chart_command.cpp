// velmora-cli chart: the birth chart of a civil date and hour, with the
// lunar date.
#include <array>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "chart/birth_chart.h"
#include "platform/calendar.h"
#include "cli/cli_common.h"

namespace velmora::cli {
namespace {

struct ChartOptions {
  std::string birth;
  int hour = 0;
  bool json = false;
};

// The chart lines in window order, "\r\n" dropped for the terminal.
std::array<std::string, 9> LineTexts(const ChartLines& lines) {
  std::array<std::string, 9> texts = {lines.zodiac,      lines.pillars, lines.eightCharacters,
                                      lines.pillarElements, lines.nayin,   lines.elementText,
                                      lines.counts,      lines.missing, lines.favourable};
  for (std::string& text : texts) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    text = ToUtf8(text);
  }
  return texts;
}

void RunChart(const ChartOptions& options) {
  const BirthTime birth = ParseBirth(options.birth, options.hour);
  const BirthChart chart = ComputeBirthChart(birth);
  const std::array<std::string, 9> lines = LineTexts(ComputeChartLines(birth, chart));
  const LunarDay lunar = LunarDateOf(birth);
  std::ostream& out = std::cout;
  if (!options.json) {
    for (const std::string& line : lines) out << line << "\n";
    out << "农历：" << lunar.year << "年" << (lunar.leap ? "闰" : "") << lunar.month << "月" << lunar.day << "日\n";
    return;
  }
  Json pillars = Json::array();
  for (const std::string& pillar : chart.pillars) pillars.push_back(ToUtf8(pillar));
  Json counts = Json::object();
  const char* const elements[] = {"金", "木", "水", "火", "土"};
  for (size_t i = 0; i < chart.counts.size() && i < std::size(elements); ++i) counts[elements[i]] = chart.counts[i];
  PrintJson({{"lines", lines},
             {"pillars", std::move(pillars)},
             {"element_text", ToUtf8(chart.elementText)},
             {"counts", std::move(counts)},
             {"missing_text", ToUtf8(chart.missingText)},
             {"nayin", ToUtf8(NaYinText(chart.pillars))},
             {"zodiac", ToUtf8(ZodiacAnimalOf(birth))},
             {"lunar", {{"year", lunar.year}, {"month", lunar.month}, {"day", lunar.day}, {"leap", lunar.leap}}}});
}

}  // namespace

void AddChartCommand(CLI::App& app) {
  auto options = std::make_shared<ChartOptions>();
  CLI::App* command = app.add_subcommand("chart", "Birth chart (four pillars, elements, NaYin, zodiac) and lunar date");
  command->add_option("--birth", options->birth, "civil birth date YYYY-MM-DD (Beijing time)")->required();
  command->add_option("--hour", options->hour, "birth hour 0-23 (other values carry over)")
      ->required()
      ->transform(AsciiDigits);
  command->add_flag("--json", options->json, "print JSON");
  command->callback([options] { RunChart(*options); });
}

}  // namespace velmora::cli
