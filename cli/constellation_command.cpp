// velmora-cli constellation <month> <day> [--json]: the sign of a day.
#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_common.h"
#include "knowledge/constellation.h"

namespace velmora::cli {
namespace {

struct ConstellationOptions {
  std::string month;
  std::string day;
  bool json = false;
};

// CR LF inside the texts become plain line breaks on a terminal.
std::string TerminalLines(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

void Run(const ConstellationOptions& options) {
  // Any 32-bit integer is a valid month or day: the lookup decides what it
  // means, so only text that is not an integer at all is refused.
  const int month = ParseInteger(options.month, "month");
  const int day = ParseInteger(options.day, "day");
  const std::string text = LookUpConstellation(month, day);
  if (!options.json) {
    std::cout << TerminalLines(ToUtf8(text)) << "\n";
    return;
  }
  const ConstellationSign* sign = FindConstellationSign(month, day);
  PrintJson({{"month", month},
             {"day", day},
             {"constellation", sign ? ToUtf8(sign->name) : ""},
             {"description", sign ? ToUtf8(sign->description) : ""},
             {"text", ToUtf8(text)}});
}

}  // namespace

void AddConstellationCommand(CLI::App& app) {
  auto options = std::make_shared<ConstellationOptions>();
  CLI::App* command =
      app.add_subcommand("constellation", "Western constellation (星座) of a month and day, with its description");
  command->add_option("month", options->month, "month (any integer; 1..12 have signs)")->required();
  command->add_option("day", options->day, "day (any integer; not checked against the month)")->required();
  command->add_flag("--json", options->json, "print one JSON object");
  command->callback([options] { Run(*options); });
}

}  // namespace velmora::cli
