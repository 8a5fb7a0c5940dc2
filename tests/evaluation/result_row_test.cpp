#include "evaluation/result_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(ResultRow, NameThenScoreInBrackets) {
  EXPECT_EQ(ResultRow(G("林小明"), 92), G("林小明[92分]"));
  EXPECT_EQ(ResultRow(G("林明"), -7), G("林明[-7分]"));
  EXPECT_EQ(ResultRow(G("林明"), 0), G("林明[0分]"));
}

// What the run writes, a double-click reads back: the name, the given name
// by the length and the score text with its "分".
TEST(ResultRow, ReadsBackWhatWasWritten) {
  struct Case {
    std::string family, given;
    int64_t score;
    const char* lengthText;
  };
  const std::vector<Case> cases = {
      {G("林"), G("小明"), 92, "2"},
      {G("林"), G("明"), 100, "1"},
      {G("欧阳"), G("小明"), -1897, "2"},
      // 乕 and 乚 end in the bytes of "[" and "]".
      {G("林"), G("乕乚"), 88, "2"},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseResultRow(ResultRow(c.family + c.given, c.score), c.lengthText);
    ASSERT_TRUE(parsed.has_value()) << U(c.given);
    EXPECT_EQ(parsed->fullName, c.family + c.given);
    EXPECT_EQ(parsed->givenName, c.given);
    EXPECT_EQ(parsed->scoreText, std::to_string(c.score) + G("分"));
  }
}

TEST(ParseResultRow, SplitsNameAndScore) {
  struct Case {
    std::string row;
    std::string lengthText;
    std::string fullName, givenName, scoreText;
  };
  const std::string row = G("林小明[92分]");
  const std::vector<Case> cases = {
      {row, "2", G("林小明"), G("小明"), G("92分")},
      {row, "1", G("林小明"), G("明"), G("92分")},
      // Any other length text gives no given name.
      {row, "3", G("林小明"), "", G("92分")},
      {row, "", G("林小明"), "", G("92分")},
      {row, " 2", G("林小明"), "", G("92分")},
      // Every "]" goes, wherever it stands.
      {G("林小明[9]2分]]"), "2", G("林小明"), G("小明"), G("92分")},
      {G("林小明["), "2", G("林小明"), G("小明"), ""},
      // A name shorter than the length asks for is taken whole.
      {G("[92分]"), "2", "", "", G("92分")},
      {G("明[92分]"), "2", G("明"), G("明"), G("92分")},
      // 乕 and 乚 end in the bytes of "[" and "]": they stay characters.
      {G("林乕乚[88分]"), "2", G("林乕乚"), G("乕乚"), G("88分")},
      {G("林乕[8乚分]"), "1", G("林乕"), G("乕"), G("8乚分")},
      {"\x81[[", "1", "\x81[", "\x81[", ""},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseResultRow(c.row, c.lengthText);
    ASSERT_TRUE(parsed.has_value()) << U(c.row);
    EXPECT_EQ(parsed->fullName, c.fullName) << U(c.row);
    EXPECT_EQ(parsed->givenName, c.givenName) << U(c.row) << " length " << c.lengthText;
    EXPECT_EQ(parsed->scoreText, c.scoreText) << U(c.row);
  }
}

TEST(ParseResultRow, NotExactlyOneBracket) {
  for (const std::string& row : {std::string(), G("林小明"), G("林小明[92分][1]"), G("[[")}) {
    EXPECT_FALSE(ParseResultRow(row, "2").has_value()) << U(row);
  }
  // A lone lead byte at the end is a byte of its own.
  EXPECT_TRUE(ParseResultRow(G("林[1]") + "\x81", "1").has_value());
}

}  // namespace
}  // namespace velmora
