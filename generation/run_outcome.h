// What a generation run did that outlives it. The window keeps these values
// from run to run: the name score reads the first two, the chart window the
// birth time.
#pragma once
#include <optional>

#include "chart/birth_chart.h"

namespace velmora {

struct RunOutcome {
  // The fixed-character box was ticked when the run was asked for, even when
  // the run then refused to start (no fixed character typed).
  bool fixedCharacterUsed = false;
  // 1 or 2 for the latest candidate with a one- or two-character given name;
  // 0 when the run made none (three-character names leave it alone).
  int lastGivenLength = 0;
  // The run's birth time, once its inputs passed their checks; handed over
  // even when the library then fails to load.
  std::optional<BirthTime> birthTime;
  // Candidates made, listed or not.
  int candidates = 0;
};

}  // namespace velmora
