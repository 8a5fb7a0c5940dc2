// Which two-character given names real people bear, and where real given
// names put each name character (tools/given_names, from the ChineseNames
// lists of the most borne and most given names and the person names of the
// jieba dictionary). Two characters that each read well can still make a
// pair nobody gives; this is the evidence of the ones people do give.
#pragma once
#include <cstdint>
#include <span>

namespace velmora {

// A given name of real people.
struct RealGivenName {
  int second = -1;      // GBK index of the second character
  bool listed = false;  // among the most borne or most given names (ChineseNames lists, recent reports)
  int decade = 0;       // the last decade whose most given names hold it (1950 … 2000, 2020); 0 none
  char sex = 0;         // 'm' or 'f' when four in five bearers are of that sex; 0 either or unknown
  int people = 0;       // people of the jieba list bearing it, at most 9
};

// Where real two-character given names put a character.
enum class NamePlace : uint8_t {
  Either,
  SeldomFirst,
  NeverFirst,  // almost never
  SeldomSecond,
  NeverSecond,
};

// The real given names whose first character is `firstGbkIndex`, by the
// second character's GBK index; empty for any other index.
std::span<const RealGivenName> RealGivenNamesStartingWith(int firstGbkIndex);
// The one of `first` and `second`, or nullptr.
const RealGivenName* LookUpRealGivenName(int firstGbkIndex, int secondGbkIndex);
NamePlace LookUpNamePlace(int gbkIndex);

}  // namespace velmora
