#include "chart/day_master.h"

#include <algorithm>
#include <string_view>

#include "chart/day_master_words.h"
#include "knowledge/knowledge_words.h"
#include "platform/calendar.h"
#include "platform/platform_words.h"

namespace velmora {
namespace {

// Element indexes: 0 金, 1 木, 2 水, 3 火, 4 土.
constexpr std::array<int, 5> kGenerates = {2, 3, 1, 4, 0};  // 金生水 木生火 水生木 火生土 土生金
constexpr std::array<int, 5> kControls = {1, 4, 3, 0, 2};   // 金克木 木克土 水克火 火克金 土克水
constexpr std::array<int, 10> kStemElement = {1, 1, 3, 3, 4, 4, 0, 0, 2, 2};
constexpr std::array<int, 12> kBranchElement = {2, 4, 1, 1, 4, 3, 3, 4, 0, 0, 4, 2};

// Points of the eight positions: year stem, year branch, month stem, month
// branch, day stem (the day master itself), day branch, hour stem, hour
// branch. The month branch (月令) weighs most, the day branch next, as the
// school holds; together 100.
constexpr std::array<int, 8> kWeights = {10, 10, 10, 35, 0, 15, 10, 10};

// Cycle position 0..59 of a pillar text, or -1: its stem (of ten) and
// branch (of twelve) found by their two bytes, so no walk of the sixty terms.
int PositionOf(std::string_view pillar) {
  if (pillar.size() != 4) return -1;
  int stem = -1, branch = -1;
  for (int i = 0; i < 10 && stem < 0; ++i)
    if (words::kStems.substr(static_cast<size_t>(i) * 2, 2) == pillar.substr(0, 2)) stem = i;
  for (int i = 0; i < 12 && branch < 0; ++i)
    if (words::kBranches.substr(static_cast<size_t>(i) * 2, 2) == pillar.substr(2, 2)) branch = i;
  if (stem < 0 || branch < 0 || stem % 2 != branch % 2) return -1;
  return ((6 * stem - 5 * branch) % 60 + 60) % 60;
}

// Relation of an element to the day master's: 0 same (比劫), 1 generates it
// (印), 2 it generates (食伤), 3 it controls (财), 4 controls it (官杀).
int Relation(int dayMaster, int other) {
  if (other == dayMaster) return 0;
  if (kGenerates[other] == dayMaster) return 1;
  if (kGenerates[dayMaster] == other) return 2;
  if (kControls[dayMaster] == other) return 3;
  return 4;
}

// Replaces each "{}" of a GBK template with the next value. Walks by GBK
// characters: a trail byte may be '{' (0x7B).
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = values.begin();
  for (size_t i = 0; i < pattern.size();) {
    const auto byte = static_cast<unsigned char>(pattern[i]);
    if (byte >= 0x81 && i + 1 < pattern.size()) {
      out.append(pattern.substr(i, 2));
      i += 2;
    } else if (pattern.compare(i, 2, "{}") == 0 && next != values.end()) {
      out.append(*next++);
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::vector<int> ElementsWhere(int dayMaster, bool supporting) {
  std::vector<int> list;
  for (int e = 0; e < 5; ++e) {
    if ((Relation(dayMaster, e) <= 1) == supporting) list.push_back(e);
  }
  return list;
}

}  // namespace

std::string StemWord(int stem) { return std::string(words::kStems.substr(static_cast<size_t>(stem % 10) * 2, 2)); }

std::string ElementWord(int element) {
  static constexpr std::array<std::string_view, 5> kWords = {words::kMetal, words::kWood, words::kWater, words::kFire,
                                                             words::kEarth};
  return std::string(kWords[static_cast<size_t>(element % 5)]);
}

std::string StrengthWord(DayMasterStrength strength) {
  switch (strength) {
    case DayMasterStrength::Strong: return std::string(words::kStrong);
    case DayMasterStrength::Weak: return std::string(words::kWeak);
    case DayMasterStrength::Balanced: break;
  }
  return std::string(words::kBalanced);
}

std::string ElementListWord(const std::vector<int>& elements) {
  if (elements.empty()) return std::string(words::kNone);
  std::string text;
  for (size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += words::kListComma;
    text += ElementWord(elements[i]);
  }
  return text;
}

DayMasterReading ReadDayMaster(const BirthChart& chart) {
  DayMasterReading r;
  const int day = PositionOf(chart.pillars[2]);
  if (day < 0) return r;
  r.known = true;
  r.stem = day % 10;
  r.element = kStemElement[static_cast<size_t>(r.stem)];

  int monthElement = -1;
  int monthBranch = -1;
  for (size_t p = 0; p < 4; ++p) {
    const int position = PositionOf(chart.pillars[p]);
    if (position < 0) continue;
    const int elements[2] = {kStemElement[static_cast<size_t>(position % 10)],
                             kBranchElement[static_cast<size_t>(position % 12)]};
    for (size_t k = 0; k < 2; ++k) {
      const int weight = kWeights[p * 2 + k];
      r.total += weight;
      (Relation(r.element, elements[k]) <= 1 ? r.support : r.drain) += weight;
    }
    if (p == 1) {
      monthElement = elements[1];
      monthBranch = position % 12;
    }
  }
  // Whole percent, rounded down, so 55 and 45 fall where the words say.
  const int percent = r.total > 0 ? r.support * 100 / r.total : 50;
  r.strength = percent >= 55   ? DayMasterStrength::Strong
               : percent <= 45 ? DayMasterStrength::Weak
                               : DayMasterStrength::Balanced;
  if (r.strength == DayMasterStrength::Balanced) {
    // Balanced: keep it so, by the thinnest element and against the thickest.
    const auto [least, most] = std::minmax_element(chart.counts.begin(), chart.counts.end());
    for (int e = 0; e < 5; ++e) {
      if (chart.counts[static_cast<size_t>(e)] == *least) r.favourable.push_back(e);
      if (chart.counts[static_cast<size_t>(e)] == *most) r.unfavourable.push_back(e);
    }
  } else {
    const bool weak = r.strength == DayMasterStrength::Weak;
    r.favourable = ElementsWhere(r.element, weak);
    r.unfavourable = ElementsWhere(r.element, !weak);
  }

  using namespace words;
  const std::string self = ElementWord(r.element);
  const std::string mother =
      ElementWord(static_cast<int>(std::find(kGenerates.begin(), kGenerates.end(), r.element) - kGenerates.begin()));
  r.reasons.push_back(Fill(kDmIntro, {StemWord(r.stem), self}));
  if (monthElement >= 0) {
    static constexpr std::array<std::string_view, 5> kMonthWords = {kDmMonthSame, kDmMonthMother, kDmMonthChild,
                                                                    kDmMonthWealth, kDmMonthOfficer};
    r.reasons.push_back(Fill(
        kDmMonth, {std::string(kBranches.substr(static_cast<size_t>(monthBranch) * 2, 2)), ElementWord(monthElement),
                   kMonthWords[static_cast<size_t>(Relation(r.element, monthElement))]}));
  }
  if (r.total == 100) {
    r.reasons.push_back(Fill(kDmPoints, {self, self, mother, std::to_string(r.support), std::to_string(r.drain)}));
  } else {
    r.reasons.push_back(Fill(kDmPointsNoHour, {std::to_string(r.total), self, self, mother, std::to_string(r.support),
                                               std::to_string(r.drain)}));
  }
  r.reasons.push_back(Fill(kDmVerdict, {StrengthWord(r.strength)}));
  const std::string_view advice = r.strength == DayMasterStrength::Strong ? kDmStrongAdvice
                                  : r.strength == DayMasterStrength::Weak ? kDmWeakAdvice
                                                                          : kDmBalancedAdvice;
  r.reasons.push_back(Fill(advice, {ElementListWord(r.favourable), ElementListWord(r.unfavourable)}));
  r.reasons.push_back(std::string(kDmTradition));
  return r;
}

std::vector<std::string> DayMasterSection(const DayMasterReading& reading) {
  if (!reading.known) return {};
  using namespace words;
  std::vector<std::string> lines = {
      std::string(kDmHeading),
      Fill(kDmSummary, {StemWord(reading.stem), ElementWord(reading.element), StrengthWord(reading.strength)}),
      Fill(kDmFavourable, {ElementListWord(reading.favourable), ElementListWord(reading.unfavourable)})};
  lines.insert(lines.end(), reading.reasons.begin(), reading.reasons.end());
  return lines;
}

std::vector<std::string> BirthReadingSection(const BirthTime& birth, const BirthChart& chart) {
  std::vector<std::string> lines = DayMasterSection(ReadDayMaster(chart));
  if (!lines.empty()) lines.insert(lines.begin() + 1, BirthClockLine(birth));
  return lines;
}

std::vector<std::string> BirthReadingBlock(const BirthTime& birth, const BirthChart& chart) {
  std::vector<std::string> block;
  for (std::string& line : BirthReadingSection(birth, chart)) {
    if (block.empty()) block.emplace_back("\r\n");
    block.push_back(std::move(line) + "\r\n");
  }
  return block;
}

}  // namespace velmora
