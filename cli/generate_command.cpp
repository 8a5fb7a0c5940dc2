// Placeholder: the 'generate' subcommand lands with its layer.
#include "cli/cli_common.h"

namespace velmora::cli {
void AddGenerateCommand(CLI::App&) {}
}  // namespace velmora::cli
