// The five grids (五格) and three talents (三才) of a name.
#pragma once
#include <string_view>

namespace velmora {

struct FiveGrids {
  int heaven = 0;
  int person = 0;
  int earth = 0;
  int outer = 0;
  int total = 0;
};

struct ThreeTalentNumbers {
  int heaven = 0;
  int person = 0;
  int earth = 0;
};

FiveGrids ComputeFiveGrids(std::string_view familyName, std::string_view givenName);
ThreeTalentNumbers ComputeThreeTalents(const FiveGrids& grids);

}  // namespace velmora
