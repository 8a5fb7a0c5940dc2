// Placeholder: the 'constellation' subcommand lands with its layer.
#include "cli/cli_common.h"

namespace velmora::cli {
void AddConstellationCommand(CLI::App&) {}
}  // namespace velmora::cli
