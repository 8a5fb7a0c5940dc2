#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

std::string LuckOf(int n) {
  static const std::vector<int> lucky = {1,  3,  5,  6,  7,  8,  11, 13, 15, 16, 21, 23, 24, 31, 32,
                                         33, 35, 37, 41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81};
  static const std::vector<int> half = {17, 18, 25, 29, 30, 38, 39, 51, 58, 71, 73, 75, 77, 78};
  for (int x : lucky) {
    if (x == n) return "吉";
  }
  for (int x : half) {
    if (x == n) return "半吉";
  }
  return "凶";
}

TEST(Numerology, TitlesAndLuckClassesOfAllNumbers) {
  const auto& table = LoadNumerologyTable();
  ASSERT_EQ(table.size(), 81u);
  int counts[3] = {0, 0, 0};
  for (int n = 1; n <= 81; ++n) {
    const NumerologyEntry& entry = LookUpNumerology(n);
    EXPECT_EQ(&entry, &table[static_cast<size_t>(n - 1)]) << n;
    EXPECT_EQ(U(entry.title), "第" + std::to_string(n) + "数理");
    EXPECT_EQ(U(entry.luckClass), LuckOf(n)) << n;
    counts[LuckOf(n) == "吉" ? 0 : LuckOf(n) == "半吉" ? 1 : 2]++;
    for (const std::string* field : {&entry.foundation, &entry.family, &entry.health, &entry.meaning}) {
      EXPECT_FALSE(field->empty()) << n;
      EXPECT_TRUE(GbkToUtf8(*field).has_value()) << n;
    }
  }
  EXPECT_EQ(counts[0], 30);
  EXPECT_EQ(counts[1], 14);
  EXPECT_EQ(counts[2], 37);
}

TEST(Numerology, NumbersOutsideTheTableHaveSixEmptyTexts) {
  for (int n : {0, -1, 82, 83, 162, -80, INT_MIN, INT_MAX}) {
    const NumerologyEntry& entry = LookUpNumerology(n);
    EXPECT_EQ(entry.title, "") << n;
    EXPECT_EQ(entry.luckClass, "") << n;
    EXPECT_EQ(entry.foundation + entry.family + entry.health + entry.meaning, "") << n;
  }
}

TEST(Numerology, SourceTextFormat) {
  const std::string_view source = NumerologySourceText();
  EXPECT_EQ(U(source.substr(0, G("第1数理---吉---").size())), "第1数理---吉---");
  EXPECT_NE(source.substr(source.size() - 7), "*******") << "no separator after the last record";
  EXPECT_EQ(CountOccurrences(source, "*******"), 80);
  EXPECT_EQ(source.find("********"), std::string_view::npos) << "a field touching a separator";
  EXPECT_EQ(source.find("----"), std::string_view::npos) << "a field touching a separator";
  EXPECT_EQ(source.find('\n'), std::string_view::npos);
  EXPECT_EQ(source.find('\r'), std::string_view::npos);
  EXPECT_EQ(CountOccurrences(source, "---"), 81 * 5);

  // Each record has exactly six fields: the parse keeps every byte.
  const auto& table = LoadNumerologyTable();
  std::string rebuilt;
  for (const NumerologyEntry& e : table) {
    if (!rebuilt.empty()) rebuilt += "*******";
    rebuilt +=
        e.title + "---" + e.luckClass + "---" + e.foundation + "---" + e.family + "---" + e.health + "---" + e.meaning;
  }
  EXPECT_EQ(rebuilt, source);
}

TEST(Numerology, FirstNumberOpensAsTheTraditionalText) {
  const NumerologyEntry& one = LookUpNumerology(1);
  EXPECT_EQ(U(one.foundation), "聪明、多学、成功、富贵、名誉、幸福、财帛、进田。");
  EXPECT_EQ(U(one.family), "竹木成林、父母有荫、家庭圆满、子女多孝。");
}

}  // namespace
}  // namespace velmora
