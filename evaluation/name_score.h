// The name score and the rules it shares with the generation run.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation/five_grids.h"

namespace velmora {

// Program-wide values written by the generation run and read by the score.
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

// The three birth fields of the generation page, as their texts.
struct BirthFieldTexts {
  std::string year;
  std::string month;
  std::string day;
};

// The computed score before the fixed-character override: base, birth-date
// adjustment, element rule (only when lastRunGivenLength is 1 or 2) and cap.
int64_t RawNameScore(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                     const BirthFieldTexts& generationBirth, const RunFlags& flags);

// The score text: the decimal RawNameScore, or the fallback text unchanged
// once a run with a fixed character has happened.
std::string ScoreName(const FiveGrids& grids, std::string_view givenName, std::string_view missingText,
                      std::string_view fallbackScore, const BirthFieldTexts& generationBirth,
                      const RunFlags& flags);

}  // namespace velmora
