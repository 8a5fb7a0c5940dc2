// The program-wide values, alive from start-up to exit: the main window
// keeps them and hands them to the pages that read or change them.
#pragma once
#include "evaluation/name_score.h"
#include "generation/generation_run.h"
#include "shell/chart_window.h"

namespace velmora {

struct ProgramState {
  RunFlags flags;
  ChartWindowState chart;
};

// Takes in what a run has done so far: at each of its pauses and once more
// when it ends. The run hands its birth time to the chart window once, at
// its start, so the first report carrying one stores it and sets
// birthHandedOver; a chart window opened later in the run keeps its moment.
void KeepRunOutcome(ProgramState& state, const RunOutcome& soFar, bool& birthHandedOver);

}  // namespace velmora
