// Numerology of the numbers 1 to 81.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct NumerologyEntry {
  std::string title;       // "第15数理"
  std::string luckClass;   // "吉", "半吉" or "凶" (GBK); empty outside 1..81
  std::string foundation;  // 基业
  std::string family;      // 家庭
  std::string health;      // 健康
  std::string meaning;     // 含义
};

// The 81 entries in number order (index n-1 holds number n), parsed once
// from the built-in source text. The window fills its list view from it.
const std::vector<NumerologyEntry>& LoadNumerologyTable();

// Entry of number n for 1 <= n <= 81; an entry of six empty texts otherwise.
const NumerologyEntry& LookUpNumerology(int n);

// The built-in source text: records joined by "*******", fields by "---".
std::string_view NumerologySourceText();

}  // namespace velmora
