// velmora-cli: the naming knowledge, the birth chart, the evaluation and the
// generation run from a terminal. UTF-8 in and out; GBK inside.
#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/cli_common.h"
#include "platform/surroundings.h"

int main(int argc, char** argv) {
  // Missing system data is said once, as it is met, without stopping the command.
  velmora::SetSurroundingsListener([](const std::string& message) {
    std::cerr << "velmora-cli: " << velmora::cli::ToUtf8(message) << '\n';
  });
  CLI::App app{"Velmora: Chinese personal names from the terminal", "velmora-cli"};
  app.require_subcommand(1);
  velmora::cli::AddCharCommand(app);
  velmora::cli::AddConstellationCommand(app);
  velmora::cli::AddChartCommand(app);
  velmora::cli::AddEvaluateCommand(app);
  velmora::cli::AddGenerateCommand(app);
  velmora::cli::AddFindCommand(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  } catch (const velmora::cli::BadInput& e) {
    std::cerr << "velmora-cli: " << e.message << "\n";
    return velmora::cli::kBadInput;
  }
  return 0;
}
