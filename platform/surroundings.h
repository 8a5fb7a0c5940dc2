// Problems with the program's surroundings that leave it working in a
// reduced way: system data it expected and did not find, files beside it that
// it could not use. Each problem is said once per process, to whoever shows
// it (the window's status line, the CLI's stderr).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Records a problem, a GBK sentence saying what is wrong and what the program
// does instead. A sentence already recorded is ignored.
void ReportSurroundingsProblem(std::string_view gbkMessage);

// Every problem recorded so far, in order.
std::vector<std::string> SurroundingsProblems();

// Hands each problem to `listener`: those recorded so far at once, later ones
// as they come, on the thread that records them (any thread). An empty
// listener stops the deliveries. The listener must not record problems.
void SetSurroundingsListener(std::function<void(const std::string& gbkMessage)> listener);

}  // namespace velmora
