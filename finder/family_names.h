// Names that go together: a new child's name beside an elder sibling's, and
// twins' names as a pair. Both start from the finder's own ranking, so every
// name is good on its own, and add points for how the names sit together:
// a shared character or radical in the same place is welcome, a syllable or
// rhyme that makes the two hard to tell apart when called is not.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "finder/finder.h"

namespace velmora {

struct SiblingName {
  FinderName name;                   // as the finder ranked it on its own
  int rank = 0;                      // the finder's rank with `points` added, 0..100
  int points = 0;                    // how well it goes with the sibling's name
  std::vector<std::string> reasons;  // GBK, "与兄姐同位用字“浩”（+8）"
};

// Names for `query` that go with an elder sibling's given name (GBK, one to
// three characters, same family name), best first, at most query.top.
// Names that sound the same as the sibling's are left out.
std::vector<SiblingName> FindSiblingNames(const FinderQuery& query, const std::string& siblingGiven,
                                          const CharacterLibrary& library);

struct TwinPair {
  FinderName first, second;
  int rank = 0;  // the mean of the two ranks with `points` added, 0..100
  int points = 0;
  std::vector<std::string> reasons;  // GBK, about the pair
};

// Pairs of names for twins of `query`'s family name and birth: the first of
// `query.sex`, the second of `secondSex` (the same sex when not given, drawn
// from the same list). A bounded search: only the best names of each sex are
// paired, and no name stands in more than one listed pair. For a boy and a
// girl each name reads as its own sex.
std::vector<TwinPair> FindTwinNames(const FinderQuery& query, const CharacterLibrary& firstLibrary,
                                    std::optional<Sex> secondSex, const CharacterLibrary* secondLibrary);

}  // namespace velmora
