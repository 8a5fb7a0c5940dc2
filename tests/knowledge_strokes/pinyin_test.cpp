#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gbk_literal.h"
#include "knowledge/pinyin.h"
#include "platform/pinyin_service.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(PinyinText, FirstReadingOfEachCharacter) {
  struct Case {
    const char* text;
    const char* pinyin;
  };
  const Case cases[] = {
      {"张", "zhàng"},    {"張", "zhāng"},  {"中", "zhòng"},
      {"乐", "lè"},       {"重", "chóng"},  {"行", "háng"},
      {"长", "cháng"},    {"单", "chán"},   {"王", "wáng"},
      {"李", "lǐ"},       {"赵", "zhào"},   {"刘", "liú"},
      {"陈", "chén"},     {"一", "yī"},     {"丆", "mo ye o ne"},  // several syllables, blanks kept
      {"欧阳", "ōuyáng"}, {"司马", "sīmǎ"}, {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U(PinyinText(G(c.text))), c.pinyin) << c.text;
  }
}

TEST(PinyinText, CharactersWithoutEntryTakeThePinyinService) {
  for (const char* c : {"芬", "酚", "吩", "氛", "分", "纷", "坟", "焚", "汾", "粉", "份", "忿", "愤", "粪", "嗯", "瀵",
                        "棼", "鲼", "鼢"}) {
    const std::string gbk = G(c);
    EXPECT_EQ(PinyinText(gbk), PinyinService(gbk, 1)) << c;
    for (const auto& entry : PinyinTable()) ASSERT_NE(entry.key, gbk) << c;
  }
  EXPECT_EQ(U(PinyinText(G("分"))), "fēn");
}

TEST(PinyinText, TwoBytesAtATime) {
  struct Case {
    std::string text;
    std::string pinyin;
  };
  const Case cases[] = {
      {"", ""},
      {"a", ""},                    // one byte
      {"\xB0", ""},                 // lone lead byte
      {G("张") + "a", G("zhàng")},  // last odd byte ignored
      {G("欧阳") + "\xB0", G("ōuyáng")},
      {"ab", ""},           // not a character: the service knows nothing
      {"a" + G("张"), ""},  // pieces straddle: "a" + lead, lone trail
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PinyinText(c.text), c.pinyin) << U(c.text);
  }
}

TEST(PinyinText, LongInput) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += G("阳");
  EXPECT_EQ(PinyinText(text).size(), 5000u * G("yáng").size());
  EXPECT_EQ(PinyinText(std::string(10001, 'x')), "");
}

// The lookup PinyinText uses is made by the build from the same data file:
// every one-character key must read as the first reading of its first line.
TEST(PinyinText, AgreesWithTheTableForEveryKey) {
  std::set<std::string> seen;
  for (const auto& entry : PinyinTable()) {
    if (entry.key.size() != 2 || !seen.insert(entry.key).second) continue;
    EXPECT_EQ(PinyinText(entry.key), entry.readings.front()) << U(entry.key);
  }
  EXPECT_GT(seen.size(), 20000u);
}

TEST(PinyinTable, EntriesAndReadings) {
  const auto& table = PinyinTable();
  size_t further = 0;
  for (const auto& entry : table) {
    ASSERT_FALSE(entry.readings.empty()) << U(entry.key);
    if (entry.readings.size() > 1) ++further;
    for (const auto& r : entry.readings) {
      EXPECT_FALSE(r.empty()) << U(entry.key);
      EXPECT_EQ(r.find(','), std::string::npos) << U(entry.key);
      EXPECT_TRUE(GbkToUtf8(r).has_value()) << U(entry.key);
    }
  }
  // Several readings are common but not the rule.
  EXPECT_GT(further, 1000u);
  EXPECT_LT(further, 1500u);
}

}  // namespace
}  // namespace velmora
