#include "knowledge/three_talent_luck.h"

#include <array>
#include <string_view>

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora {
namespace embedded {
extern const std::string_view kThreeTalentLuckText;
}

namespace {

// In element-index order 金 木 水 火 土.
constexpr std::array<std::string_view, 5> kElements = {words::kMetal, words::kWood, words::kWater, words::kFire,
                                                       words::kEarth};

// By TalentLuck, Unknown first.
constexpr std::array<std::string_view, 9> kLuckWords = {
    "",
    words::kLuckGreat,
    words::kLuckGood,
    words::kLuckFairlyGood,
    words::kLuckMoreGoodThanBad,
    words::kLuckHalfGood,
    words::kLuckMoreBadThanGood,
    words::kLuckBad,
    words::kLuckVeryBad,
};

int ElementIndexOf(std::string_view word) {
  for (size_t i = 0; i < kElements.size(); ++i) {
    if (kElements[i] == word) return static_cast<int>(i);
  }
  return -1;
}

using LuckTable = std::array<TalentLuck, 125>;

// Built once from the embedded table; a line that does not parse leaves its
// combination Unknown, and the knowledge tests check all 125 are filled.
const LuckTable& Table() {
  static const LuckTable table = [] {
    LuckTable t{};
    ForEachDataLine(embedded::kThreeTalentLuckText, [&t](std::string_view line) {
      const size_t tab = line.find('\t');
      if (tab != 6) return;
      const int a = ElementIndexOf(line.substr(0, 2));
      const int b = ElementIndexOf(line.substr(2, 2));
      const int c = ElementIndexOf(line.substr(4, 2));
      if (a < 0 || b < 0 || c < 0) return;
      const std::string_view word = line.substr(tab + 1);
      for (size_t w = 1; w < kLuckWords.size(); ++w) {
        if (kLuckWords[w] == word) t[static_cast<size_t>((a * 5 + b) * 5 + c)] = static_cast<TalentLuck>(w);
      }
    });
    return t;
  }();
  return table;
}

}  // namespace

int TalentElementIndex(int number) {
  if (number < 0) return -1;
  switch (number % 10) {
    case 1:
    case 2: return 1;  // 木
    case 3:
    case 4: return 3;  // 火
    case 5:
    case 6: return 4;  // 土
    case 7:
    case 8: return 0;   // 金
    default: return 2;  // 水: 9 and 0
  }
}

std::string_view TalentElementText(int index) {
  return index >= 0 && index < 5 ? kElements[static_cast<size_t>(index)] : std::string_view{};
}

TalentLuck LookUpThreeTalentLuck(int heaven, int person, int earth) {
  const int a = TalentElementIndex(heaven);
  const int b = TalentElementIndex(person);
  const int c = TalentElementIndex(earth);
  if (a < 0 || b < 0 || c < 0) return TalentLuck::Unknown;
  return Table()[static_cast<size_t>((a * 5 + b) * 5 + c)];
}

std::string_view TalentLuckText(TalentLuck luck) { return kLuckWords[static_cast<size_t>(luck)]; }

}  // namespace velmora
