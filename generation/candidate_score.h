// How a generation run rates one candidate. Each rule is a function of its
// own so it can be checked without a page, a library or a random draw.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "evaluation/five_grids.h"

namespace velmora {

// ComputeFiveGrids, except that a one-character given name's total grid
// leaves out the +1 the earth grid carries: family strokes + s(given).
FiveGrids CandidateGrids(std::string_view familyName, std::string_view givenName);

// trunc((3P + 2E + 2O + 3T) / 10) + BirthDateAdjustment(year, month, day).
// 64-bit so that no birth field, however large, can overflow the sum.
int64_t RawCandidateScore(const FiveGrids& grids, int32_t year, int32_t month, int32_t day);

// With the fixed-character option on: +15 above 50, then +15 above 70,
// then at most 100.
int64_t FixedCharacterBoost(int64_t score);

// Element words (GBK, blanks trimmed; empty for none) the adjustment compares.
struct CandidateElements {
  std::string_view missing;  // M: first missing element of the birth chart
  std::string_view fixed;    // e(X): the fixed character
  std::string_view second;   // e(Y): second character of the full name
  std::string_view last;     // e(Z): last character of the full name
};

// The element adjustment for the option and given-name length as read when
// the candidate is scored.
int64_t ElementAdjustment(int64_t score, bool fixedOption, int givenLength, const CandidateElements& elements);

// Everything a candidate's score depends on.
struct CandidateInputs {
  std::string_view familyName;      // trimmed
  std::string_view givenName;       // as built from the draws
  std::string_view fixedCharacter;  // X, as entered
  std::string_view missingElement;  // M
  bool fixedOption = false;
  int givenLength = 2;
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
};

struct CandidateScore {
  FiveGrids grids;
  int64_t raw = 0;
  int64_t score = 0;
};

// Grids, raw score, boost and element adjustment of one candidate.
CandidateScore ScoreCandidate(const CandidateInputs& inputs);

}  // namespace velmora
