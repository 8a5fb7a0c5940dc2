// Placeholder: the 'char' subcommand lands with its layer.
#include "cli/cli_common.h"

namespace velmora::cli {
void AddCharCommand(CLI::App&) {}
}  // namespace velmora::cli
