#include "knowledge/given_names.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/gbk.h"

namespace velmora::embedded {
extern const std::string_view kGivenNamesText;
}  // namespace velmora::embedded

namespace velmora {
namespace {

std::string_view Field(std::string_view& rest) {
  const size_t tab = rest.find('\t');
  const std::string_view field = rest.substr(0, tab);
  rest = tab == std::string_view::npos ? std::string_view{} : rest.substr(tab + 1);
  return field;
}

NamePlace PlaceOf(std::string_view mark) {
  if (mark == "f") return NamePlace::SeldomFirst;
  if (mark == "F") return NamePlace::NeverFirst;
  if (mark == "s") return NamePlace::SeldomSecond;
  if (mark == "S") return NamePlace::NeverSecond;
  return NamePlace::Either;
}

struct GivenNames {
  std::vector<std::vector<RealGivenName>> byFirst = std::vector<std::vector<RealGivenName>>(kGbkCodeCount);
  std::vector<NamePlace> places = std::vector<NamePlace>(kGbkCodeCount, NamePlace::Either);
  GivenNames() {
    ForEachDataLine(embedded::kGivenNamesText, [this](std::string_view line) {
      if (line.front() == '#') return;
      std::string_view rest = line;
      const std::string_view text = Field(rest);
      const int first = GbkCodeIndex(text.substr(0, 2));
      if (first < 0) return;
      if (text.size() == 2) {
        Field(rest);  // the counts behind the verdict, for the reader of the file
        Field(rest);
        places[static_cast<size_t>(first)] = PlaceOf(Field(rest));
        return;
      }
      const int second = text.size() == 4 ? GbkCodeIndex(text.substr(2)) : -1;
      if (second < 0) return;
      RealGivenName name;
      name.second = second;
      name.listed = Field(rest) == "top";
      name.decade = std::max(0, IntegerFieldValue(Field(rest)));
      const std::string_view sex = Field(rest);
      name.sex = sex == "m" || sex == "f" ? sex[0] : 0;
      name.people = std::clamp(IntegerFieldValue(Field(rest)), 0, 9);
      byFirst[static_cast<size_t>(first)].push_back(name);
    });
    for (auto& names : byFirst) {
      std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }
  }
};

const GivenNames& Get() {
  static const GivenNames table;
  return table;
}

bool InRange(int gbkIndex) { return gbkIndex >= 0 && gbkIndex < kGbkCodeCount; }

}  // namespace

std::span<const RealGivenName> RealGivenNamesStartingWith(int firstGbkIndex) {
  if (!InRange(firstGbkIndex)) return {};
  return Get().byFirst[static_cast<size_t>(firstGbkIndex)];
}

const RealGivenName* LookUpRealGivenName(int firstGbkIndex, int secondGbkIndex) {
  const std::span<const RealGivenName> names = RealGivenNamesStartingWith(firstGbkIndex);
  const auto it = std::lower_bound(names.begin(), names.end(), secondGbkIndex,
                                   [](const RealGivenName& n, int second) { return n.second < second; });
  return it != names.end() && it->second == secondGbkIndex ? &*it : nullptr;
}

NamePlace LookUpNamePlace(int gbkIndex) {
  return InRange(gbkIndex) ? Get().places[static_cast<size_t>(gbkIndex)] : NamePlace::Either;
}

}  // namespace velmora
