// Placeholder: the 'chart' subcommand lands with its layer.
#include "cli/cli_common.h"

namespace velmora::cli {
void AddChartCommand(CLI::App&) {}
}  // namespace velmora::cli
