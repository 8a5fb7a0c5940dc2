#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gbk_literal.h"
#include "knowledge/elements.h"
#include "knowledge/strokes.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

// Every character of the grid stroke table has an element, except a known
// few; a generator change on either side that breaks this shows up here.
TEST(StrokeTable, CharactersWithoutElementAreTheKnownOnes) {
  std::set<std::string> without;
  for (const auto& entry : StrokeTable()) {
    if (LookUpElement(entry.key).empty()) without.insert(U(entry.key));
  }
  const std::set<std::string> expected = {
      "叉", "妓", "靠", "滤", "饰", "恃", "垅", "摺", "崧", "徵", "尻", "婊", "娼", "榈", "镛", "袂", "褛",
  };
  EXPECT_EQ(without, expected);
}

}  // namespace
}  // namespace velmora
