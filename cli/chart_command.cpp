// velmora-cli chart: the birth chart of a civil date and hour, with the
// lunar date.
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "chart/birth_chart.h"
#include "cli/cli_common.h"
#include "platform/calendar.h"
#include "platform/calendar_solar.h"

namespace velmora::cli {
namespace {

struct ChartOptions {
  std::string birth;
  int hour = 0;
  int minute = 0;
  PlaceOptions place;
  bool json = false;
};

// The chart lines in window order, "\r\n" dropped for the terminal.
std::array<std::string, 9> LineTexts(const ChartLines& lines) {
  std::array<std::string, 9> texts = {lines.zodiac,         lines.pillars, lines.eightCharacters,
                                      lines.pillarElements, lines.nayin,   lines.elementText,
                                      lines.counts,         lines.missing, lines.favourable};
  for (std::string& text : texts) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    text = ToUtf8(text);
  }
  return texts;
}

std::string DateTimeText(const CivilDateTime& t) {
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}

// Which clock the chart read, and why the times differ.
Json TimeJson(const BirthTime& birth) {
  const CivilDateTime clock{birth.year, birth.month, birth.day, birth.hour, birth.minute};
  Json time = {{"clock", DateTimeText(clock)}, {"note", ToUtf8(BirthClockLine(birth))}};
  if (!birth.longitude) {
    time["assumed"] = "Beijing time";
    return time;
  }
  const SolarTimeReading solar = TrueSolarTime(clock, *birth.longitude);
  time["place"] = ToUtf8(birth.place);
  time["longitude"] = *birth.longitude;
  time["summerTime"] = solar.summerTime;
  time["standard"] = DateTimeText(solar.standard);
  time["trueSolar"] = DateTimeText(solar.trueSolar);
  time["longitudeMinutes"] = solar.longitudeMinutes;
  time["equationOfTimeSeconds"] = solar.equationSeconds;
  return time;
}

void RunChart(const ChartOptions& options) {
  BirthTime birth = ParseBirth(options.birth, options.hour, options.minute);
  ApplyPlace(options.place, birth);
  const BirthChart chart = ComputeBirthChart(birth);
  const std::array<std::string, 9> lines = LineTexts(ComputeChartLines(birth, chart));
  const LunarDay lunar = LunarDateOf(birth);
  std::ostream& out = std::cout;
  if (!options.json) {
    for (const std::string& line : lines) out << line << "\n";
    out << "农历：" << lunar.year << "年" << (lunar.leap ? "闰" : "") << lunar.month << "月" << lunar.day << "日\n";
    out << DayMasterText(birth, chart);
    return;
  }
  Json pillars = Json::array();
  for (const std::string& pillar : chart.pillars) pillars.push_back(ToUtf8(pillar));
  Json counts = Json::object();
  const char* const elements[] = {"金", "木", "水", "火", "土"};
  for (size_t i = 0; i < chart.counts.size() && i < std::size(elements); ++i) counts[elements[i]] = chart.counts[i];
  Json answer = {{"lines", lines},
                 {"pillars", std::move(pillars)},
                 {"element_text", ToUtf8(chart.elementText)},
                 {"counts", std::move(counts)},
                 {"missing_text", ToUtf8(chart.missingText)},
                 {"nayin", ToUtf8(NaYinText(chart.pillars))},
                 {"zodiac", ToUtf8(ZodiacAnimalOf(birth))},
                 {"lunar", {{"year", lunar.year}, {"month", lunar.month}, {"day", lunar.day}, {"leap", lunar.leap}}}};
  answer.update(DayMasterJson(chart));
  answer["time"] = TimeJson(birth);
  PrintJson(answer);
}

}  // namespace

void AddChartCommand(CLI::App& app) {
  auto options = std::make_shared<ChartOptions>();
  CLI::App* command = app.add_subcommand("chart", "Birth chart (four pillars, elements, NaYin, zodiac) and lunar date");
  command->add_option("--birth", options->birth, "civil birth date YYYY-MM-DD (Beijing time)")->required();
  command->add_option("--hour", options->hour, "birth hour 0-23 (or --hour-unknown)")->transform(AsciiDigits);
  AddMinuteOption(*command, options->minute);
  AddPlaceOptions(*command, options->place);
  command->add_flag("--json", options->json, "print JSON");
  command->callback([options, command] {
    if (command->count("--hour") == 0 && !options->place.hourUnknown) {
      throw BadInput{"chart needs --hour (0-23) or --hour-unknown"};
    }
    RunChart(*options);
  });
}

}  // namespace velmora::cli
