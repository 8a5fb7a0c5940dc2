// Luck of a name's three talents (三才), read from the elements of the
// heaven, person and earth numbers. The same words as the window's 三才 page.
#pragma once
#include <cstdint>
#include <string_view>

namespace velmora {

enum class TalentLuck : uint8_t {
  Unknown,          // a number without an element (negative: a character without strokes)
  VeryGood,         // 大吉
  Good,             // 吉
  FairlyGood,       // 中吉
  MoreGoodThanBad,  // 吉多于凶
  Mixed,            // 半吉
  MoreBadThanGood,  // 凶多于吉
  Bad,              // 凶
  VeryBad,          // 大凶
};

// Element index of a talent number by its last digit: 1-2 木, 3-4 火, 5-6 土,
// 7-8 金, 9 and 0 水; indexes in the order 金 木 水 火 土 (0..4). -1 for a
// negative number, which only a missing stroke count produces.
int TalentElementIndex(int number);

// GBK element word of an index 0..4 (金 木 水 火 土); empty otherwise.
std::string_view TalentElementText(int index);

// The luck of the three numbers 天才, 人才, 地才; Unknown when any has no element.
TalentLuck LookUpThreeTalentLuck(int heaven, int person, int earth);

// GBK luck word ("大吉" …); empty for Unknown.
std::string_view TalentLuckText(TalentLuck luck);

}  // namespace velmora
