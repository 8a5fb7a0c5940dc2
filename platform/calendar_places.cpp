#include "platform/calendar_places.h"

#include <algorithm>
#include <charconv>

#include "platform/gbk.h"

namespace velmora {
namespace embedded {
extern const std::string_view calendar_places;
}  // namespace embedded

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

double ToDouble(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Finds `needle` in `hay` at a character boundary (a GBK trail byte may
// equal a lead byte of another character).
bool ContainsWhole(std::string_view hay, std::string_view needle) {
  if (needle.empty()) return true;
  for (size_t i = 0; i + needle.size() <= hay.size();) {
    if (hay.compare(i, needle.size(), needle) == 0) return true;
    i += static_cast<unsigned char>(hay[i]) >= 0x81 ? 2 : 1;
  }
  return false;
}

// The name without a trailing administrative word, so that 乌鲁木齐 names 乌鲁木齐市.
std::string_view Stem(std::string_view name, const std::vector<std::string>& suffixes) {
  for (const std::string& suffix : suffixes) {
    if (name.size() > suffix.size() + 2 && name.substr(name.size() - suffix.size()) == suffix) {
      return name.substr(0, name.size() - suffix.size());
    }
  }
  return name;
}

}  // namespace

const std::vector<Place>& PlaceTable() {
  static const std::vector<Place> table = [] {
    std::vector<Place> places;
    ForEachDataLine(embedded::calendar_places, [&](std::string_view line) {
      if (line.front() == '#') return;
      const std::vector<std::string_view> f = SplitTabs(line);
      if (f.size() != 6) return;
      Place p;
      std::from_chars(f[0].data(), f[0].data() + f[0].size(), p.code);
      p.province = f[1];
      p.city = f[2];
      p.county = f[3];
      p.longitude = ToDouble(f[4]);
      p.latitude = ToDouble(f[5]);
      places.push_back(std::move(p));
    });
    return places;
  }();
  return table;
}

std::string PlaceName(const Place& place) {
  std::string name = place.province;
  if (place.city != place.province) name += " " + place.city;
  if (!place.county.empty()) name += " " + place.county;
  return name;
}

std::vector<PlaceMatch> FindPlaces(std::string_view query, size_t limit) {
  static const std::vector<std::string> suffixes = [] {
    std::vector<std::string> s;
    for (std::string_view word : {"自治区", "自治州", "自治县", "地区", "新区", "市", "县", "区", "省", "旗", "盟"}) {
      s.push_back(Utf8ToGbkLossy(word));
    }
    return s;
  }();
  std::vector<std::string_view> words;
  for (size_t i = 0; i < query.size();) {
    while (i < query.size() && (query[i] == ' ' || query[i] == '\t')) ++i;
    size_t end = i;
    while (end < query.size() && query[end] != ' ' && query[end] != '\t') {
      end += static_cast<unsigned char>(query[end]) >= 0x81 && end + 1 < query.size() ? 2 : 1;
    }
    // A lone lead byte at the end is half a character, not a word.
    const std::string_view word = query.substr(i, end - i);
    if (!word.empty() && !(word.size() == 1 && static_cast<unsigned char>(word[0]) >= 0x81)) words.push_back(word);
    i = end;
  }
  std::vector<PlaceMatch> found;
  if (words.empty()) return found;
  const std::string_view last = words.back();
  for (const Place& place : PlaceTable()) {
    const std::string name = PlaceName(place);
    bool all = true;
    for (std::string_view word : words) all = all && ContainsWhole(name, word);
    if (!all) continue;
    const std::string_view own = place.county.empty() ? std::string_view(place.city) : std::string_view(place.county);
    found.push_back({&place, own == last || Stem(own, suffixes) == last});
  }
  std::stable_sort(found.begin(), found.end(), [](const PlaceMatch& a, const PlaceMatch& b) {
    if (a.exact != b.exact) return a.exact;
    return a.place->county.empty() && !b.place->county.empty();
  });
  if (found.size() > limit) found.resize(limit);
  return found;
}

const Place* ResolvePlace(std::string_view query) {
  const std::vector<PlaceMatch> found = FindPlaces(query, PlaceTable().size());
  if (found.empty()) return nullptr;
  if (!found.front().exact) return found.size() == 1 ? found.front().place : nullptr;
  const Place& first = *found.front().place;
  for (const PlaceMatch& match : found) {
    if (!match.exact) break;
    if (match.place->province != first.province || match.place->city != first.city) return nullptr;
  }
  return &first;
}

}  // namespace velmora
