#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "gbk_literal.h"
#include "knowledge/strokes.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

struct StrokeCase {
  const char* character;
  int count;
};

// Rows of the numerology convention: numerals by value, traditional forms,
// radicals in full form, and the duplicated characters' values in effect.
TEST(LookUpStrokeCount, ConventionRows) {
  const StrokeCase cases[] = {
      {"一", 1},
      {"二", 2},
      {"三", 3},
      {"四", 4},
      {"五", 5},
      {"六", 6},
      {"七", 7},
      {"八", 8},
      {"九", 9},
      {"十", 10},
      {"百", 6},
      {"千", 3},
      {"万", 15},
      // traditional form
      {"张", 11},
      {"刘", 15},
      {"陈", 16},
      {"赵", 14},
      {"杨", 13},
      {"于", 8},
      {"余", 16},
      {"叶", 15},
      {"苏", 22},
      {"顾", 21},
      {"龚", 22},
      // 氵 扌 艹 阝 忄 王 礻 辶 纟 讠 钅 in full form
      {"江", 7},
      {"河", 9},
      {"海", 11},
      {"清", 12},
      {"扬", 13},
      {"振", 11},
      {"花", 10},
      {"草", 12},
      {"英", 11},
      {"阳", 17},
      {"陆", 16},
      {"郑", 19},
      {"邓", 19},
      {"郭", 15},
      {"情", 12},
      {"怡", 9},
      {"玲", 10},
      {"珍", 10},
      {"琪", 13},
      {"王", 4},
      {"祥", 11},
      {"福", 13},
      {"远", 17},
      {"通", 14},
      {"进", 15},
      {"红", 9},
      {"纯", 10},
      {"语", 14},
      {"诗", 13},
      {"铭", 14},
      {"锋", 15},
      // plain
      {"李", 7},
      {"周", 8},
      {"吴", 7},
      {"林", 8},
      {"丁", 2},
      {"金", 8},
      {"鑫", 24},
      {"小", 3},
      {"明", 8},
      {"欧", 15},
      // first of two entries
      {"哎", 8},
      {"冲", 24},
      {"储", 17},
      {"传", 12},
      {"从", 4},
      {"达", 15},
      {"奋", 8},
      {"侯", 9},
      {"受", 8},
      {"岳", 8},
      // the two characters after the end of the order
      {"颃", 13},
      {"炜", 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookUpStrokeCount(G(c.character)), c.count) << c.character;
  }
}

TEST(LookUpStrokeCount, AnythingButOneTableCharacterIsMinusOne) {
  const std::string cases[] = {
      G("吃"),
      G("病"),
      G("错"),
      G("爆"),    // common, but not name characters
      G("欧阳"),  // two characters
      G("張"),    // traditional form: not a key
      "",
      "8",
      "a",
      " ",
      "\xB0",         // empty, ASCII, lone lead byte
      G("张") + " ",  // a character with a trailing blank
      std::string("\x00\x00", 2),
      "\xFF\xFF",
      "\x81\x3F",
      "\x81\x7F\x81",
      std::string(10000, '\xB0'),
  };
  for (const auto& text : cases) {
    EXPECT_EQ(LookUpStrokeCount(text), -1) << U(text);
  }
}

TEST(StrokeTable, SizeOrderAndDuplicates) {
  const auto& table = StrokeTable();
  ASSERT_EQ(table.size(), 3549u);
  std::set<std::string> distinct;
  for (const auto& e : table) distinct.insert(e.key);
  EXPECT_EQ(distinct.size(), 3539u);

  const char* first[] = {"啊", "阿", "埃", "挨", "哎"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(table[i].key, G(first[i])) << i;
  EXPECT_EQ(table[table.size() - 3].key, G("黛"));
  EXPECT_EQ(table[table.size() - 2].key, G("颃"));
  EXPECT_EQ(table[table.size() - 1].key, G("炜"));

  // Ascending GBK code up to 黛; a character repeats only right after itself.
  std::map<std::string, int> shadowed;
  for (size_t i = 1; i + 2 < table.size(); ++i) {
    const auto& prev = table[i - 1].key;
    const auto& cur = table[i].key;
    if (cur == prev) {
      shadowed[U(cur)] = table[i].count;
    } else {
      EXPECT_LT(static_cast<unsigned char>(prev[0]) * 256 + static_cast<unsigned char>(prev[1]),
                static_cast<unsigned char>(cur[0]) * 256 + static_cast<unsigned char>(cur[1]))
          << U(prev) << " before " << U(cur);
    }
  }
  const std::map<std::string, int> expected = {
      {"哎", 11}, {"冲", 6}, {"储", 18}, {"传", 13}, {"从", 11}, {"达", 16}, {"奋", 8}, {"侯", 9}, {"受", 8}, {"岳", 8},
  };
  EXPECT_EQ(shadowed, expected);
}

TEST(StrokeTable, KeysAreGb2312CharactersWithCountsInRange) {
  int firstLevelEntries = 0;
  int secondLevelEntries = 0;
  for (const auto& e : StrokeTable()) {
    ASSERT_EQ(e.key.size(), 2u);
    EXPECT_GE(e.count, 1) << U(e.key);
    EXPECT_LE(e.count, 27) << U(e.key);
    EXPECT_TRUE(GbkToUtf8(e.key).has_value()) << U(e.key);
    const auto lead = static_cast<unsigned char>(e.key[0]);
    const auto trail = static_cast<unsigned char>(e.key[1]);
    EXPECT_GE(trail, 0xA1) << U(e.key);
    if (lead >= 0xB0 && lead <= 0xD7) {
      ++firstLevelEntries;
    } else if (lead >= 0xD8 && lead <= 0xF7) {
      ++secondLevelEntries;
    } else {
      ADD_FAILURE() << "outside the GB2312 hanzi: " << U(e.key);
    }
  }
  EXPECT_EQ(firstLevelEntries, 2838);
  EXPECT_EQ(secondLevelEntries, 711);
}

// Second-level characters are there for given names; these must be in.
TEST(StrokeTable, HoldsTheSecondLevelNameCharacters) {
  for (const char* c : {"婷", "琪", "睿", "鑫", "萱", "楠", "瑾", "馨", "黛", "颃", "炜"}) {
    EXPECT_GE(LookUpStrokeCount(G(c)), 1) << c;
  }
}

TEST(StrokeTable, EveryKeyIsFoundWithItsFirstCount) {
  std::set<std::string> seen;
  for (const auto& e : StrokeTable()) {
    if (!seen.insert(e.key).second) continue;
    EXPECT_EQ(LookUpStrokeCount(e.key), e.count) << U(e.key);
  }
}

}  // namespace
}  // namespace velmora
