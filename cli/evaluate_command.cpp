// Placeholder: the 'evaluate' subcommand lands with its layer.
#include "cli/cli_common.h"

namespace velmora::cli {
void AddEvaluateCommand(CLI::App&) {}
}  // namespace velmora::cli
