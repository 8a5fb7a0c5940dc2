/*
 * Checks the stroke counts a report shows. LookUpReportStrokeCount takes the count of the highest
 * fixed list that holds a GBK character. Failing that, it takes the plain count of the character's
 * traditional form in GeneralStrokeTable, and it gives 0 when neither source knows the character.
 * StrokeCountsText applies this to each unit of a text and joins the results with hyphens. The
 * lists are checked for their count sequence and known contents, and GeneralStrokeTable must line
 * up entry by entry with PinyinTable.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gbk_literal.h"
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(LookUpReportStrokeCount, ListValues) {
  struct Case {
    const char* character;
    int count;
  };
  // Some characters sit in several lists, and these cases pin the highest one. For example, 艳 is
  // in both the 24 list and the 28 list, so it must report 28 rather than 24.
  const Case cases[] = {
      {"张", 11},
      {"王", 4},
      {"李", 7},
      {"赵", 14},
      {"刘", 15},
      {"陈", 16},
      {"杨", 13},
      {"黄", 12},
      {"周", 15},
      {"吴", 7},
      {"江", 7},
      {"海", 11},
      {"明", 8},
      {"华", 14},
      {"国", 11},
      {"文", 4},
      {"静", 16},
      {"丽", 19},
      {"强", 16},
      {"涛", 18},
      {"马", 10},
      {"欧", 15},
      {"阳", 17},
      {"司", 5},
      {"葛", 15},
      {"合", 14},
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
      // the highest list holding the character decides
      {"让", 24},
      {"厅", 25},
      {"湾", 26},
      {"郁", 29},
      {"吁", 32},
      {"麤", 33},
      {"千", 24},
      {"干", 13},
      {"艳", 28},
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
  // None of these stands in any list, so each count comes from GeneralStrokeTable. 伟 reports the
  // 11 of 偉, while 陳 reports its own plain 10 even though 陈, which is in a list, reports 16.
  const Case cases[] = {
      {"伟", 11},                          // 偉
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
  // Empty text, ASCII, lone lead bytes, bad trail bytes, GBK punctuation, very long input and an
  // embedded NUL all yield 0, never a negative value.
  const std::string cases[] = {
      "",
      "a",
      "8",
      " ",
      "\x7F",
      "\xB0",
      "\xFF",
      "\x80\x80",
      "\x81\x7F",
      G("，"),
      std::string(10000, '\xFF'),
      std::string(1, '\0'),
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
  // A unit is either one two-byte character or one byte that does not start a character. A blank
  // between characters is its own unit and gives 0, yet an all-blank text yields an empty string.
  // A lone lead byte at the end also gives 0.
  const Case cases[] = {
      {G("欧阳"), "15-17"},
      {G("张"), "11"},
      {G("张伟"), "11-11"},
      {"", ""},
      {"   ", ""},
      {G("张") + " " + G("三"), "11-0-3"},  // a blank is a unit of its own
      {"a" + G("张"), "0-11"},
      {G("张") + "\xB0", "11-0"},  // lone lead byte at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrokeCountsText(c.text), c.expected) << U(c.text);
  }
}

TEST(StrokeCountsText, LongInput) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += G("张");
  const std::string counts = StrokeCountsText(text);
  // Each 张 gives "11", with a hyphen only between neighbours: 5000 × 3 − 1 = 14999 bytes.
  // Likewise, 10001 one-byte 'x' units give "0" each: 10001 × 2 − 1 = 20001 bytes.
  EXPECT_EQ(counts.size(), 5000u * 3 - 1);
  EXPECT_EQ(StrokeCountsText(std::string(10001, 'x')).size(), 10001u * 2 - 1);
}

TEST(StrokeLists, CountsAndFixedShortLists) {
  const auto& lists = StrokeLists();
  ASSERT_EQ(lists.size(), 32u);
  int expectedCount = 1;
  for (const auto& list : lists) {
    // The lists run 1 through 30 and then 32 and 33, with no list for 31. So lists[30] is the 32
    // list and lists[31] is the 33 list.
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
      // The loop steps two bytes at a time so only whole characters are compared, never a trail
      // byte paired with the next lead byte.
      for (size_t i = 0; i + 1 < list.characters.size(); i += 2) {
        EXPECT_NE(list.characters.substr(i, 2), G(absent)) << absent << " in " << list.count;
      }
    }
  }
}

// The short lists are known in full, the longer ones by how they begin.
TEST(StrokeLists, KnownContents) {
  struct Case {
    int count;
    const char* characters;
    bool whole;
  };
  const Case cases[] = {
      {3, "丈上下久夕仃乞干刃千口土士大女子于小山川工己已巾弓才万丸凡三", true},
      {24, "孎瓒矗笾脏蚕衢让艳赣酿鑫炉陇雳霭叇灵千骤碱盐", true},
      {25, "厅揽榄灏灞鸂瓛蛮篱缵萝观讙讘蹑酆钥镶鑮叆黉", true},
      {26, "湾瞩赞逻酾镊鑵驴", true},
      {27, "滦缆谳谠锣钻銮骧骥鳄", true},
      {28, "戆艳凿驩鹦", true},
      {29, "骊鹳郁", true},
      {30, "鲡鸾鹂", true},
      {4, "四不中丹之予互井亢仆仂介仇今仍什仁允内公分切勿化匹午升卞友及反王壬天太夫孔少", false},
      {5, "五且丕世丙主丼乍乏乎仔仕他仗付仙仝代令以兄冉冬出刊加包北半占卯句可右古司史台只", false},
      {6, "六亘亥交亦仰仲休仵件价任份仿企伉伊伋伍伐先光充全共再冰列劦匡卉印各合吉同名后向", false},
      {7, "七串些亨伯估伴伶伸伺似伽但伫布位住佐佑何余佛作佞佉佢占畲佟佚克兑色免兵冶冷初判", false},
      {8, "八并乖乳事亚享京佩佳使佶来侔例侁供依佼仑佰侄儿两其具到制刷刻劼匊匋卓协卦卷叔", false},
      {9, "九亮亭侯侣便系促俄俊俏俗保侠信俣俍俐俞俋冒冠则前劲勃勇勉匍南却即厚咥咨品", false},
      {10, "十乘修俱俸倅并俩仓倍个幸候倚借值倩倪伦倓倘倞倬们倢党冥凌冻准凄刚勍原厝叟员", false},
      {11, "干偃偰偲侧侦偎偌做冕凰剪副勒动", false},
      {20, "劝严壤宝巉岿怀悬拢", false},
      {23, "孍岩恋戁攒摊挛晒栾", false},
  };
  const auto& lists = StrokeLists();
  for (const auto& c : cases) {
    // If several lists carry the same count, the last one wins. The ASSERT then stops the test
    // when no list has the count at all.
    const StrokeList* list = nullptr;
    for (const auto& l : lists) {
      if (l.count == c.count) list = &l;
    }
    ASSERT_NE(list, nullptr) << c.count;
    const std::string expected = G(c.characters);
    if (c.whole) {
      EXPECT_EQ(U(list->characters), c.characters) << c.count;
    } else {
      // Takes as many GBK bytes as the expected literal converts to, which means as many whole
      // characters, and compares them in UTF-8.
      EXPECT_EQ(U(list->characters.substr(0, expected.size())), c.characters) << c.count;
    }
  }
}

TEST(GeneralStrokeTable, KeysMatchThePinyinTable) {
  const auto& general = GeneralStrokeTable();
  const auto& pinyin = PinyinTable();
  // Entries correspond by index, so keys are compared position by position rather than as sets.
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
  // Keys are not limited to one character, and this two-character key must be present.
  EXPECT_TRUE(keys.count(G("牙合")));
}

TEST(GeneralStrokeTable, PlainCounts) {
  struct Case {
    const char* key;
    int count;
  };
  const Case cases[] = {
      {"张", 7}, {"張", 11}, {"刘", 6}, {"劉", 15}, {"陈", 7},  {"陳", 10},
      {"江", 6}, {"中", 4},  {"一", 1}, {"乙", 1},  {"義", 13}, {"偉", 11},
  };
  for (const auto& c : cases) {
    bool found = false;
    // A linear scan that stops at the first matching key. The found flag turns a key that is
    // missing altogether into a failure.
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
