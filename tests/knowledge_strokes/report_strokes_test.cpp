#include <gtest/gtest.h>

#include <set>
#include <string>

#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"
#include "test_text.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(LookUpReportStrokeCount, ListValues) {
  struct Case {
    const char* character;
    int count;
  };
  const Case cases[] = {
      {"张", 11}, {"王", 4},  {"李", 7},  {"赵", 14}, {"刘", 15}, {"陈", 16}, {"杨", 13},
      {"黄", 12}, {"周", 15}, {"吴", 7},  {"江", 7},  {"海", 11}, {"明", 8},  {"华", 14},
      {"国", 11}, {"文", 4},  {"静", 16}, {"丽", 19}, {"强", 16}, {"涛", 18}, {"马", 10},
      {"欧", 15}, {"阳", 17}, {"司", 5},  {"葛", 15}, {"合", 14},
      {"一", 1},  {"二", 2},  {"三", 3},  {"四", 4},  {"五", 5},  {"六", 6},  {"七", 7},
      {"八", 8},  {"九", 9},  {"十", 10},
      // the highest list holding the character decides
      {"让", 24}, {"厅", 25}, {"湾", 26}, {"郁", 29}, {"吁", 32}, {"麤", 33},
      {"千", 24}, {"干", 13}, {"艳", 28},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookUpReportStrokeCount(G(c.character)), c.count) << c.character;
  }
}

// Characters in no list take the plain count of their traditional form.
TEST(LookUpReportStrokeCount, FallsBackToTraditionalFormInGeneralTable) {
  struct Case {
    const char* character;
    int count;
  };
  const Case cases[] = {
      {"伟", 11},                           // 偉
      {"張", 11}, {"陳", 10}, {"劉", 15},  // already traditional
      {"義", 13}, {"乂", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookUpReportStrokeCount(G(c.character)), c.count) << c.character;
  }
  // The two sources really differ: the grid table counts 陈 as 16.
  EXPECT_EQ(LookUpStrokeCount(G("陈")), 16);
}

TEST(LookUpReportStrokeCount, NothingFoundIsZero) {
  const std::string cases[] = {
      "", "a", "8", " ", "\x7F", "\xB0", "\xFF", "\x80\x80", "\x81\x7F", G("，"),
      std::string(10000, '\xFF'), std::string(1, '\0'),
  };
  for (const auto& text : cases) {
    EXPECT_EQ(LookUpReportStrokeCount(text), 0) << U(text);
  }
}

TEST(StrokeCountsText, JoinsUnitsWithHyphens) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {G("欧阳"), "15-17"},
      {G("张"), "11"},
      {G("张伟"), "11-11"},
      {"", ""},
      {"   ", ""},
      {G("张") + " " + G("三"), "11-0-3"},  // a blank is a unit of its own
      {"a" + G("张"), "0-11"},
      {G("张") + "\xB0", "11-0"},            // lone lead byte at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrokeCountsText(c.text), c.expected) << U(c.text);
  }
}

TEST(StrokeCountsText, LongInput) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += G("张");
  const std::string counts = StrokeCountsText(text);
  EXPECT_EQ(counts.size(), 5000u * 3 - 1);
  EXPECT_EQ(StrokeCountsText(std::string(10001, 'x')).size(), 10001u * 2 - 1);
}

TEST(StrokeLists, CountsAndFixedShortLists) {
  const auto& lists = StrokeLists();
  ASSERT_EQ(lists.size(), 32u);
  int expectedCount = 1;
  for (const auto& list : lists) {
    if (expectedCount == 31) expectedCount = 32;
    EXPECT_EQ(list.count, expectedCount);
    EXPECT_EQ(list.characters.size() % 2, 0u) << list.count;
    ++expectedCount;
  }
  EXPECT_EQ(U(lists[0].characters), "一乙");
  EXPECT_EQ(U(lists[1].characters), "二丁乃入了人刀刁力匕卜又");
  EXPECT_EQ(U(lists[30].characters), "吁");
  EXPECT_EQ(U(lists[31].characters), "麤");
  // 伟 and traditional surnames stand in no list.
  for (const char* absent : {"伟", "張", "劉", "陳"}) {
    for (const auto& list : lists) {
      for (size_t i = 0; i + 1 < list.characters.size(); i += 2) {
        EXPECT_NE(list.characters.substr(i, 2), G(absent)) << absent << " in " << list.count;
      }
    }
  }
}

TEST(GeneralStrokeTable, KeysMatchThePinyinTable) {
  const auto& general = GeneralStrokeTable();
  const auto& pinyin = PinyinTable();
  ASSERT_EQ(general.size(), pinyin.size());
  std::set<std::string> keys;
  for (size_t i = 0; i < general.size(); ++i) {
    EXPECT_EQ(general[i].key, pinyin[i].key) << i;
    EXPECT_GE(general[i].count, 1) << U(general[i].key);
    EXPECT_LE(general[i].count, 51) << U(general[i].key);
    EXPECT_TRUE(keys.insert(general[i].key).second) << "repeated " << U(general[i].key);
    EXPECT_TRUE(GbkToUtf8(general[i].key).has_value()) << i;
  }
  // Roughly the GBK ideographs; a handful of rare ones lack a reading.
  EXPECT_GT(general.size(), 20800u);
  EXPECT_LT(general.size(), 20903u);
  EXPECT_TRUE(keys.count(G("牙合")));
}

TEST(GeneralStrokeTable, PlainCounts) {
  struct Case {
    const char* key;
    int count;
  };
  const Case cases[] = {
      {"张", 7}, {"張", 11}, {"刘", 6}, {"劉", 15}, {"陈", 7}, {"陳", 10},
      {"江", 6}, {"中", 4},  {"一", 1}, {"乙", 1},  {"義", 13}, {"偉", 11},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const auto& e : GeneralStrokeTable()) {
      if (e.key == G(c.key)) {
        EXPECT_EQ(e.count, c.count) << c.key;
        found = true;
        break;
      }
    }
    EXPECT_TRUE(found) << c.key;
  }
}

}  // namespace
}  // namespace velmora
