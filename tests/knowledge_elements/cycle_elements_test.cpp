#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gbk_literal.h"
#include "knowledge/cycle_elements.h"

namespace velmora {
namespace {

using testing::U;

TEST(CycleElements, KnownRows) {
  LoadCycleElementTable();
  LoadCycleElementTable();  // a second load changes nothing
  const std::map<int, std::string> rows = {
      {1, "木,水,"}, {2, "木,土,"}, {3, "火,木,"},  {5, "土,土,"},
      {7, "金,火,"}, {9, "水,金,"}, {11, "木,土,"}, {60, "水,水,"},
  };
  for (const auto& [n, row] : rows) EXPECT_EQ(U(LookUpCycleElements(n)), row) << n;
}

TEST(CycleElements, EveryRowFollowsTheStemAndBranchRule) {
  const std::string stems[10] = {"木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
  // 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
  const std::string branches[12] = {"水", "土", "木", "木", "土", "火", "火", "土", "金", "金", "土", "水"};
  for (int n = 1; n <= 60; ++n) {
    const std::string_view row = LookUpCycleElements(n);
    EXPECT_EQ(row.size(), 6u) << n;
    EXPECT_EQ(U(row), stems[(n - 1) % 10] + "," + branches[(n - 1) % 12] + ",") << n;
  }
}

TEST(CycleElements, SourceText) {
  const std::string_view source = CycleElementSourceText();
  EXPECT_EQ(source.size(), 478u);
  EXPECT_EQ(U(source.substr(0, 40)), "木,水,\r\n木,土,\r\n火,木,\r\n火,木,\r\n土,土,\r\n");
  EXPECT_NE(source.substr(source.size() - 2), "\r\n");
  std::string joined;
  for (int n = 1; n <= 60; ++n) {
    if (n > 1) joined += "\r\n";
    joined += LookUpCycleElements(n);
  }
  EXPECT_EQ(joined, source);
}

TEST(CycleElements, FourPillarsConcatenate) {
  std::string pillars;
  for (int n = 1; n <= 4; ++n) pillars += LookUpCycleElements(n);
  EXPECT_EQ(U(pillars), "木,水,木,土,火,木,火,木,");
}

TEST(CycleElements, OutOfRangeIsEmpty) {
  for (int n : {0, -1, 61, 120, INT32_MIN, INT32_MAX}) EXPECT_EQ(LookUpCycleElements(n), "") << n;
}

}  // namespace
}  // namespace velmora
