// Any bytes as a finder query over a small library: every filter, a fixed
// character, any family name and length. The query is either refused by
// CheckFinderQuery or searched, and what comes back keeps its promises:
// best first, ranks that are the sum of their parts, and only names that
// pass the filters.
//
// Layout: 8 bytes of settings (see below), then up to four texts separated
// by NUL bytes: the family name, the library (cut into two-byte entries),
// the excluded characters, the fixed character.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "finder/finder.h"
#include "knowledge/elements.h"
#include "knowledge/strokes.h"
#include "knowledge/three_talent_luck.h"
#include "platform/gbk.h"

namespace {

constexpr size_t kMaxLibrary = 40;  // keeps one input well under a millisecond for two characters

std::vector<std::string_view> SplitTexts(std::string_view rest) {
  std::vector<std::string_view> texts;
  while (texts.size() < 3) {
    const size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) break;
    texts.push_back(rest.substr(0, nul));
    rest.remove_prefix(nul + 1);
  }
  texts.push_back(rest);
  while (texts.size() < 4) texts.emplace_back();
  return texts;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  if (size < 8) return 0;
  const uint8_t flags = data[0];
  FinderQuery q;
  q.sex = (flags & 1) ? Sex::Female : Sex::Male;
  q.filters.excludeSoundAlike = (flags & 2) != 0;
  q.filters.hideSoundWarnings = (flags & 4) != 0;
  q.filters.withSourceOnly = (flags & 8) != 0;
  if (flags & 16) q.filters.minScore = static_cast<int8_t>(data[5]);
  q.perCharacter = (flags >> 5) & 3;  // 0: no limit
  q.length = data[1] % 4;             // 0 is refused
  q.fixedPosition = data[1] >> 4;
  if (data[2] != 0 || data[3] != 0) {
    q.filters.minStrokes = data[2];
    q.filters.maxStrokes = data[3];
  }
  q.filters.mostCommon = static_cast<NameBand>(data[4] % 5);
  q.filters.rarest = static_cast<NameBand>((data[4] / 5) % 5);
  for (size_t p = 0; p < 3; ++p) {
    const int e = (data[6] >> (2 * p)) & 3;  // 0: any; 1..3: one of three of the five
    if (e != 0) q.filters.element[p] = TalentElementText(e + (data[6] >> 7));
  }
  q.top = 1 + data[7] % 32;
  q.budget = 20'000;

  const auto texts = SplitTexts(std::string_view(reinterpret_cast<const char*>(data) + 8, size - 8));
  q.family = std::string(texts[0]);
  CharacterLibrary library;
  for (size_t i = 0; i + 1 < texts[1].size() && library.size() < kMaxLibrary; i += 2) {
    library.emplace_back(texts[1].substr(i, 2));
  }
  for (std::string_view unit : CharacterUnits(texts[2])) q.filters.excluded.emplace_back(unit);
  q.fixed = std::string(texts[3]);

  const std::string problem = CheckFinderQuery(q);
  const FinderResult r = FindNames(q, library);
  if (!problem.empty()) {
    Check(r.names.empty());
    return 0;
  }
  Check(r.kept <= r.considered || (q.length == 3 && q.fixed.empty()));
  Check(r.names.size() <= q.top);
  std::map<std::string, int> places;  // place digit + character, for the limit per character
  for (size_t i = 0; i < r.names.size(); ++i) {
    const FinderName& n = r.names[i];
    if (i > 0) Check(r.names[i - 1].rank >= n.rank);
    Check(n.rank == std::clamp(std::accumulate(n.points.begin(), n.points.end(), 0), 0, 100));
    Check(n.full == q.family + n.given);
    Check(n.given.size() == 2 * static_cast<size_t>(q.length));
    int strokes = 0;
    for (std::string_view unit : CharacterUnits(n.full)) strokes += LookUpStrokeCount(unit);
    Check(strokes >= q.filters.minStrokes && strokes <= q.filters.maxStrokes);
    for (size_t c = 0; c < n.given.size(); c += 2) {
      const std::string character = n.given.substr(c, 2);
      const bool fixedPlace = !q.fixed.empty() && c / 2 + 1 == static_cast<size_t>(q.fixedPosition);
      if (q.perCharacter > 0 && !fixedPlace) Check(++places[std::to_string(c) + character] <= q.perCharacter);
      for (const std::string& x : q.filters.excluded) Check(character != x);
      const std::string& element = q.filters.element[c / 2];
      if (!element.empty()) Check(TrimBlanks(LookUpElement(character)) == element);
    }
    if (q.filters.minScore) Check(n.score >= *q.filters.minScore);
    if (q.filters.withSourceOnly) Check(!n.source.empty());
    if (q.filters.hideSoundWarnings) Check(!n.soundWarning);
    if (!q.fixed.empty()) Check(n.given.substr(2 * static_cast<size_t>(q.fixedPosition - 1), 2) == q.fixed);
    // Ranked on its own, the name gets what the search gave it.
    const std::optional<FinderName> alone = RankName(q, n.given);
    Check(alone && alone->rank == n.rank && alone->points == n.points && alone->source == n.source);
  }
  // The pruned search lists what looking at every name lists. The bounded
  // three-character search may settle early by design, and a limit per
  // character draws on a pool of its own size: both are left out.
  if (q.perCharacter == 0 && !(q.length == 3 && q.fixed.empty())) {
    FinderQuery everything = q;
    everything.top = size_t{1} << 20;
    const FinderResult all = FindNames(everything, library);
    Check(all.kept == r.kept);
    for (size_t i = 0; i < r.names.size(); ++i) Check(i < all.names.size() && all.names[i].full == r.names[i].full);
    Check(r.names.size() == std::min(all.names.size(), q.top));
  }
  return 0;
}
