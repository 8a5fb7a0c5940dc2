#include "knowledge/popularity.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "knowledge/knowledge_words.h"
#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kPopularityText;
extern const std::string_view kRecentNamesText;
}  // namespace velmora::embedded

namespace velmora {

namespace {

// Level + 1 per sex, 0 for a character the figures lack.
struct PopularityIndex {
  PopularityIndex() {
    male.fill(0);
    female.fill(0);
    // "<character>\t<male level>\t<female level>"; a malformed line is skipped.
    ForEachDataLine(embedded::kPopularityText, [&](std::string_view line) {
      if (line.size() != 6 || line[2] != '\t' || line[4] != '\t') return;
      const int index = GbkCodeIndex(line.substr(0, 2));
      const int m = line[3] - '0';
      const int f = line[5] - '0';
      if (index < 0 || m < 0 || m > 9 || f < 0 || f > 9) return;
      male[static_cast<size_t>(index)] = static_cast<uint8_t>(m + 1);
      female[static_cast<size_t>(index)] = static_cast<uint8_t>(f + 1);
    });
  }
  std::array<uint8_t, kGbkCodeCount> male{};
  std::array<uint8_t, kGbkCodeCount> female{};
};

const PopularityIndex& Index() {
  static const PopularityIndex index;
  return index;
}

}  // namespace

int CharacterPopularityLevel(int gbkCodeIndex, bool male) {
  if (gbkCodeIndex < 0 || gbkCodeIndex >= kGbkCodeCount) return -1;
  const auto& levels = male ? Index().male : Index().female;
  return levels[static_cast<size_t>(gbkCodeIndex)] - 1;
}

// A level spans half a decade of parts per million: level 7 is a share of
// at least 1 in 316 name characters of that sex.
PopularityBand CharacterBandOfLevel(int level) {
  if (level < 0) return PopularityBand::Unknown;
  if (level >= 7) return PopularityBand::VeryCommon;
  if (level >= 5) return PopularityBand::Common;
  if (level >= 3) return PopularityBand::Uncommon;
  return PopularityBand::Rare;
}

// Taking each level at its middle, a two-character name's expected share of
// people is 10^((a + b + 1) / 2 - 6), the bands starting at 10, 1 and 0.1
// per million. About one name in ten has a single character, so a
// one-character name gets a tenth of its character's share, which puts it on
// the same scale at a + 9 (rounded down).
PopularityBand GivenNameBandOfLevels(const int* levels, size_t count) {
  int sum = 0;
  if (count == 1) {
    if (levels[0] < 0) return PopularityBand::Unknown;
    sum = levels[0] + 9;
  } else if (count == 2) {
    if (levels[0] < 0 || levels[1] < 0) return PopularityBand::Unknown;
    sum = levels[0] + levels[1];
  } else {
    return PopularityBand::Unknown;
  }
  if (sum >= 13) return PopularityBand::VeryCommon;
  if (sum >= 11) return PopularityBand::Common;
  if (sum >= 9) return PopularityBand::Uncommon;
  return PopularityBand::Rare;
}

PopularityBand LookUpCharacterPopularity(std::string_view character, bool male) {
  return CharacterBandOfLevel(CharacterPopularityLevel(GbkCodeIndex(character), male));
}

PopularityBand EstimateGivenNamePopularity(std::string_view given, bool male) {
  int levels[2] = {-1, -1};
  if (given.size() != 2 && given.size() != 4) return PopularityBand::Unknown;
  const size_t count = given.size() / 2;
  for (size_t i = 0; i < count; ++i) {
    levels[i] = CharacterPopularityLevel(GbkCodeIndex(given.substr(2 * i, 2)), male);
  }
  return GivenNameBandOfLevels(levels, count);
}

std::string_view PopularityBandText(PopularityBand band) {
  switch (band) {
    case PopularityBand::VeryCommon: return words::kPopularityVeryCommon;
    case PopularityBand::Common: return words::kPopularityCommon;
    case PopularityBand::Uncommon: return words::kPopularityUncommon;
    case PopularityBand::Rare: return words::kPopularityRare;
    case PopularityBand::Unknown: break;
  }
  return words::kPopularityUnknown;
}

std::string_view PopularityYearsText() { return words::kPopularityYears; }

namespace {

// Key: sex, then the two characters' code indexes.
uint64_t RecentKey(int first, int second, bool male) {
  return (uint64_t{male} << 40) | (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 20) |
         static_cast<uint32_t>(second);
}

// "<year>\t<m|f>\t<rank>\t<given name>\t<source>"; the latest year wins.
struct RecentIndex {
  RecentIndex() {
    ForEachDataLine(embedded::kRecentNamesText, [&](std::string_view line) {
      std::array<std::string_view, 5> f;
      size_t n = 0;
      while (n < f.size()) {
        const size_t tab = line.find('\t');
        f[n++] = line.substr(0, tab);
        if (tab == std::string_view::npos) break;
        line.remove_prefix(tab + 1);
      }
      if (n != 5 || (f[1] != "m" && f[1] != "f") || f[3].size() != 4) return;
      RecentNameMark mark;
      mark.source = f[4];
      if (std::from_chars(f[0].data(), f[0].data() + f[0].size(), mark.year).ec != std::errc() ||
          std::from_chars(f[2].data(), f[2].data() + f[2].size(), mark.rank).ec != std::errc()) {
        return;
      }
      const int a = GbkCodeIndex(f[3].substr(0, 2));
      const int b = GbkCodeIndex(f[3].substr(2, 2));
      if (a < 0 || b < 0) return;
      auto [it, added] = marks.try_emplace(RecentKey(a, b, f[1] == "m"), mark);
      if (!added && mark.year > it->second.year) it->second = mark;
    });
  }
  std::unordered_map<uint64_t, RecentNameMark> marks;
};

const RecentIndex& Recent() {
  static const RecentIndex index;
  return index;
}

}  // namespace

bool IsRecentTopName(int firstGbkIndex, int secondGbkIndex, bool male) {
  if (firstGbkIndex < 0 || secondGbkIndex < 0) return false;
  return Recent().marks.count(RecentKey(firstGbkIndex, secondGbkIndex, male)) != 0;
}

RecentNameMark LookUpRecentName(std::string_view given, bool male) {
  if (given.size() != 4) return {};
  const int a = GbkCodeIndex(given.substr(0, 2));
  const int b = GbkCodeIndex(given.substr(2, 2));
  if (a < 0 || b < 0) return {};
  const auto it = Recent().marks.find(RecentKey(a, b, male));
  return it == Recent().marks.end() ? RecentNameMark{} : it->second;
}

std::string RecentNameText(const RecentNameMark& mark, bool male) {
  if (mark.year == 0) return {};
  std::string text(words::kRecentTop);
  text += std::to_string(mark.year);
  text += male ? words::kRecentBoys : words::kRecentGirls;
  text += std::to_string(mark.rank);
  text += words::kRecentSourceOpen;
  text += mark.source;
  text += words::kRecentSourceClose;
  return text;
}

}  // namespace velmora
