// velmora-cli: the naming knowledge, the birth chart, the evaluation and the
// generation run from a terminal. UTF-8 in and out; GBK inside.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/cli_common.h"
#include "platform/surroundings.h"
#include "velmora/version.h"

namespace {

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  done\n"
    "  1  run refused (for example a character library is missing)\n"
    "  2  bad input (unknown option, value out of range, text without a GBK form)\n"
    "\n"
    "Files:\n"
    "  /usr/share/velmora/zm.fne, zw.fne  the male and female character libraries of generate and find;\n"
    "                                     libraries beside the program are read first, --library-dir names another "
    "folder";

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora::cli;
  // Missing system data is said once, as it is met, without stopping the command.
  velmora::SetSurroundingsListener(
      [](const std::string& message) { std::cerr << "velmora-cli: " << ToUtf8(message) << '\n'; });
  CLI::App app{"Velmora: Chinese personal names from the terminal", "velmora-cli"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("velmora-cli ") + velmora::kVersion, "Print the version and exit");
  app.footer(kExitCodes);
  // Wide enough for the longest option with its value type, so every
  // description starts in the same column.
  app.get_formatter()->column_width(36);
  AddCharCommand(app);
  AddConstellationCommand(app);
  AddChartCommand(app);
  AddEvaluateCommand(app);
  AddGenerateCommand(app);
  AddFindCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The argument library's own codes (104, 105, ...) would mean nothing to a
    // script: every refusal of the command line is bad input.
    app.exit(e);
    return kBadInput;
  } catch (const BadInput& e) {
    std::cerr << "velmora-cli: " << e.message << "\n";
    return kBadInput;
  } catch (const RunRefused&) {
    return kRunRefused;
  }
  return kDone;
}
