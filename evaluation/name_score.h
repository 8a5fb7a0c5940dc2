// The name score and the rules it shares with the generation run.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/birth_chart.h"
#include "evaluation/five_grids.h"

namespace velmora {

// What the generation runs so far did that the score reads; the window keeps
// them from start-up to exit (see RunOutcome).
struct RunFlags {
  bool fixedCharacterUsed = false;
  int lastRunGivenLength = 0;
};

enum class Grid { Person, Earth, Outer, Total };

// Points of a grid's luck class ("吉", "半吉", "凶" in GBK); 0 for any other text.
int GridPoints(Grid grid, std::string_view luckClass);

// trunc((3P + 2E + 2O + 3T) / 10) of the points of the four grids' numbers.
int BaseScore(const FiveGrids& grids);

// The birth-date adjustment. Years after 2020 continue the table by decades.
// Saturates at the int range, which only fields of absurd size reach.
int BirthDateAdjustment(int year, int month, int day);

// The same adjustment in 64 bits: exact for any 32-bit field values.
int64_t ExactBirthDateAdjustment(int32_t year, int32_t month, int32_t day);

// The computed score before a row's own text may replace it: base,
// birth-date adjustment of the evaluated birth date, element rule (only when
// lastRunGivenLength is 1 or 2) and cap.
int64_t RawNameScore(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                     const BirthTime& birth, const RunFlags& flags);

// The score text. A request from a list row passes the row's own score text
// ("92分"), which stands unchanged in place of the computed score once a run
// with a fixed character has happened. A request that names no row (the
// analyse button) always gets the computed score.
std::string ScoreName(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                      const BirthTime& birth, const RunFlags& flags, std::optional<std::string_view> rowScore);

}  // namespace velmora
