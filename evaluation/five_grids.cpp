#include "evaluation/five_grids.h"

#include <string>

#include "knowledge/strokes.h"

namespace velmora {
namespace {

// A "character" here is a byte window: the first or last two bytes of a
// text, or the whole text when it is shorter. Whatever is not a table key
// counts -1, so short or malformed names still produce numbers.
std::string_view FirstCharacter(std::string_view text) { return text.substr(0, 2); }

std::string_view LastCharacter(std::string_view text) { return text.size() <= 2 ? text : text.substr(text.size() - 2); }

int Strokes(std::string_view character) { return LookUpStrokeCount(character); }

// Byte length of the decimal text of n, sign included.
int DecimalLength(int n) { return static_cast<int>(std::to_string(n).size()); }

}  // namespace

FiveGrids ComputeFiveGrids(std::string_view familyName, std::string_view givenName) {
  const bool oneCharacterFamily = familyName.size() == 2;
  const int familyFirst = Strokes(FirstCharacter(familyName));
  const int givenFirst = Strokes(FirstCharacter(givenName));
  const int givenLast = Strokes(LastCharacter(givenName));

  // A middle character of a longer family name does not count.
  const int familyStrokes = oneCharacterFamily ? familyFirst : familyFirst + Strokes(LastCharacter(familyName));

  FiveGrids grids;
  grids.heaven = oneCharacterFamily ? familyStrokes + 1 : familyStrokes;
  grids.person = familyFirst + givenFirst;
  grids.earth = givenName.size() == 2 ? givenFirst + 1 : givenFirst + givenLast;
  grids.outer = familyName.size() + givenName.size() == 4 ? 2 : givenLast + 1;
  grids.total = familyStrokes + grids.earth;
  return grids;
}

ThreeTalentNumbers ComputeThreeTalents(const FiveGrids& grids) {
  ThreeTalentNumbers talents;
  talents.heaven = grids.heaven;
  // Decided on the printed text, so -1 (two bytes) gives -11 while 105 stays.
  talents.person = DecimalLength(grids.person) == 2 ? grids.person - 10 : grids.person;
  talents.earth = grids.earth;
  return talents;
}

}  // namespace velmora
