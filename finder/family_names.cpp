#include "finder/family_names.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "finder/family_words.h"
#include "finder/name_facts.h"
#include "knowledge/name_readings.h"
#include "knowledge/radicals.h"
#include "platform/gbk.h"

namespace velmora {

namespace {

// Points of how two names sit together; docs/finder.md lists them.
constexpr int kSiblingSameCharacterPoints = 14;  // the old 字辈 custom: what families ask for first
constexpr int kSiblingSharedCharacterPoints = 3;
constexpr int kSiblingSameRadicalPoints = 3;         // a hint of a match; meaning matters more to parents
constexpr int kSiblingNearSoundPoints = -6;          // one character shared, the other two start alike
constexpr int kSiblingNearRhymePoints = -6;          // one character shared, the other two rhyme (炜迪, 蕾迪)
constexpr int kSiblingOtherSexCharacterPoints = -8;  // a brother's 俊 in a sister's name
constexpr int kSiblingNoLinkPoints = -4;             // nothing in common with the elder's name
constexpr int kSiblingSameSyllablePoints = -12;
constexpr int kSiblingSameRhymePoints = -4;
constexpr int kSiblingStrokeGapPoints = -2;
constexpr int kSiblingStrokeGap = 12;  // strokes as written, whole given names
constexpr int kTwinSameCharacterPoints = 10;
constexpr int kTwinSameRadicalPoints = 2;
constexpr int kTwinNearSoundPoints = -8;
constexpr int kTwinNearRhymePoints = -10;  // twins are called together, daily: a rhyme blurs more
// Twins sharing their last character share a doubled pet name (迪迪): the
// shared character is welcome in front, as the 字辈 custom puts it.
constexpr int kTwinSameLastCharacterPoints = 2;
constexpr int kTwinNoLinkPoints = -4;
constexpr int kTwinToneContrastPoints = 2;
constexpr int kTwinSameSyllablePoints = -15;
constexpr int kTwinSameRhymePoints = -6;
constexpr int kTwinSameInitialPoints = -2;
constexpr int kTwinRankGap = 10;
// How deep the finder's lists are read: names further down rarely make up
// for their own rank with the points of a match.
constexpr size_t kSiblingPoolFloor = 600;
// Two names that start alike in the unshared place cost this many times more
// when their tones are the same too.
constexpr int kSameToneNearSoundFactor = 2;
// With a limit per character asked for, a character the elder's name does not
// hold stands in at most this many of the new child's listed names: the list
// is not one stock name (昕 in six of ten) with its last character varied.
constexpr int kSiblingPerCharacter = 2;
constexpr size_t kTwinPool = 300;
// A doubled name (浩浩) reads as a pet name: beside a sibling's or twin's
// full name the two are of unequal weight.
constexpr int kDoubledBesidePlainPoints = -8;

// One name in one pair: a parent choosing among ten pairs wants ten
// choices, not one name offered with three partners.
constexpr int kTwinUsesPerName = 1;
// A character borne this share of times (in tenths) by the other sex reads
// as the other sex's; one borne at most kOwnSexTenths by it reads as its own.
constexpr int kOtherSexTenths = 7;
constexpr int kOwnSexTenths = 3;

// Radicals whose component a parent sees at a glance wherever it stands:
// the side and top forms (氵 艹 木 亻 女 王 …). Others hide inside the
// character (口 in 君, 灬 in 熙 beside 火 in 灵) and a shared one goes
// unnoticed, so it earns nothing.
bool SeenRadical(int radical) {
  switch (radical) {
    case 9:    // 亻
    case 38:   // 女
    case 40:   // 宀
    case 46:   // 山
    case 60:   // 彳
    case 61:   // 忄 心
    case 64:   // 扌
    case 72:   // 日
    case 75:   // 木
    case 85:   // 氵
    case 96:   // 王 (玉)
    case 112:  // 石
    case 113:  // 礻
    case 115:  // 禾
    case 118:  // ⺮
    case 120:  // 纟
    case 140:  // 艹
    case 145:  // 衤
    case 149:  // 讠
    case 162:  // 辶
    case 167:  // 钅
    case 173:  // 雨
      return true;
    default: return false;
  }
}

struct Given {
  std::vector<std::string> characters;
  std::vector<CharacterFacts> facts;
  std::vector<int> radicals;
  int strokes = 0;
};

Given Describe(const NameFacts& facts, std::string_view given) {
  Given g;
  for (const std::string_view unit : CharacterUnits(given)) {
    g.characters.emplace_back(unit);
    g.facts.push_back(facts.Character(unit));
    g.radicals.push_back(LookUpRadical(unit));
    g.strokes += g.facts.back().writingStrokes;
  }
  return g;
}

std::string Quoted(const std::string& character) {
  return std::string(words::kFamilyQuoteOpen) + character + std::string(words::kFamilyQuoteClose);
}

// `reasons` may be null: the pair search scores far more pairs than it lists.
void Add(int points, std::string_view text, int& total, std::vector<std::string>* reasons) {
  total += points;
  // Written as the finder's own reasons are: the points after the words.
  if (reasons) reasons->push_back(ReasonText({RankPart::Characters, points, std::string(text)}));
}

bool SameSyllable(const CharacterFacts& a, const CharacterFacts& b) {
  return a.syllable != 0 && a.syllable == b.syllable;
}

bool SameRhyme(const CharacterFacts& a, const CharacterFacts& b) {
  if (a.syllable == 0 || b.syllable == 0 || a.syllable == b.syllable) return false;
  const uint16_t fa = PartsOf(a.syllable).final;
  return fa != 0 && fa == PartsOf(b.syllable).final;
}

bool IsLevel(uint8_t tone) { return tone == 1 || tone == 2; }
bool IsOblique(uint8_t tone) { return tone == 3 || tone == 4; }

// True when the two given names read as the same syllables: never offered.
bool SoundAlike(const Given& a, const Given& b) {
  if (a.facts.size() != b.facts.size()) return false;
  for (size_t i = 0; i < a.facts.size(); ++i) {
    if (!SameSyllable(a.facts[i], b.facts[i])) return false;
  }
  return true;
}

// How a name sits beside another: the rules shared by siblings and twins,
// with each side's own words and points.
struct MatchRules {
  int sameCharacter, sharedCharacter, sameRadical, sameSyllable, sameRhyme, nearSound, noLink;
  std::string_view sameCharacterWord, sharedCharacterWord, sameRadicalWord, sameSyllableWord, sameRhymeWord,
      nearSoundWord, noLinkWord;
  int nearRhyme = 0;
  std::string_view nearRhymeWord;
  int sameLastCharacter = 0;  // replaces sameCharacter in the last place when not 0
  std::string_view sameLastCharacterWord;
};

// The letters before the vowel as they are heard when called: y and w
// count here (宇 yǔ and 远 yuǎn start alike), though pinyin calls them no
// initial.
std::string HeardStart(const CharacterFacts& f) {
  const std::string toneless = SyllableOf(f.code).toneless;
  return toneless.substr(0, toneless.find_first_of("aeiouv"));
}

bool SameInitial(const CharacterFacts& a, const CharacterFacts& b) {
  if (a.syllable == 0 || b.syllable == 0) return false;
  const std::string start = HeardStart(a);
  return !start.empty() && start == HeardStart(b);
}

bool Doubled(const Given& g) { return g.characters.size() == 2 && g.characters[0] == g.characters[1]; }

int Match(const Given& a, const Given& b, const MatchRules& rules, std::vector<std::string>* reasons) {
  int total = 0;
  if (Doubled(a) != Doubled(b)) {
    const Given& doubled = Doubled(a) ? a : b;
    Add(kDoubledBesidePlainPoints,
        reasons ? Quoted(doubled.characters[0] + doubled.characters[1]) + std::string(words::kFamilyDoubled) : "",
        total, reasons);
  }
  const size_t common = std::min(a.characters.size(), b.characters.size());
  bool sharedSomewhere = false;
  bool linked = false;
  for (size_t i = 0; i < common; ++i) {
    if (a.characters[i] == b.characters[i]) {
      linked = true;
      const bool last = i + 1 == a.characters.size() && i + 1 == b.characters.size() && common > 1;
      if (last && rules.sameLastCharacter != 0) {
        Add(rules.sameLastCharacter, reasons ? std::string(rules.sameLastCharacterWord) + Quoted(a.characters[i]) : "",
            total, reasons);
      } else {
        Add(rules.sameCharacter, reasons ? std::string(rules.sameCharacterWord) + Quoted(a.characters[i]) : "", total,
            reasons);
      }
      sharedSomewhere = true;
    } else if (SameSyllable(a.facts[i], b.facts[i])) {
      Add(rules.sameSyllable,
          reasons ? Quoted(a.characters[i] + b.characters[i]) + std::string(rules.sameSyllableWord) : "", total,
          reasons);
    } else if (a.radicals[i] != 0 && a.radicals[i] == b.radicals[i] && SeenRadical(a.radicals[i])) {
      std::string text;
      if (reasons) {
        text = Quoted(a.characters[i] + b.characters[i]) + std::string(rules.sameRadicalWord);
        const std::string_view name = RadicalName(a.radicals[i]);
        if (!name.empty())
          text += std::string(words::kFamilyParenOpen) + std::string(name) + std::string(words::kFamilyParenClose);
      }
      Add(rules.sameRadical, text, total, reasons);
      linked = true;
    }
  }
  // With one character shared, the other is all that tells the two apart
  // when called: two that start alike (韵盈, 奕盈) blur, and with the same
  // tone as well (清源, 清妍) only a vowel is left between them.
  if (sharedSomewhere) {
    for (size_t i = 0; i < common; ++i) {
      if (a.characters[i] == b.characters[i] || SameSyllable(a.facts[i], b.facts[i])) continue;
      if (SameInitial(a.facts[i], b.facts[i])) {
        Add(a.facts[i].tone != 0 && a.facts[i].tone == b.facts[i].tone ? kSameToneNearSoundFactor * rules.nearSound
                                                                       : rules.nearSound,
            reasons ? Quoted(a.characters[i] + b.characters[i]) + std::string(rules.nearSoundWord) : "", total,
            reasons);
      } else if (rules.nearRhyme != 0 && i + 1 < common && SameRhyme(a.facts[i], b.facts[i])) {
        // Last characters that rhyme have a rule of their own below.
        // 炜迪 and 蕾迪 differ only in one sound at the start of a syllable.
        Add(rules.nearRhyme,
            reasons ? Quoted(a.characters[i] + b.characters[i]) + std::string(rules.nearRhymeWord) : "", total,
            reasons);
      }
    }
  }
  for (const std::string& c : a.characters) {
    if (sharedSomewhere || std::find(b.characters.begin(), b.characters.end(), c) == b.characters.end()) continue;
    linked = true;
    if (rules.sharedCharacter != 0) {
      Add(rules.sharedCharacter, reasons ? std::string(rules.sharedCharacterWord) + Quoted(c) : "", total, reasons);
    }
    break;
  }
  if (!linked) Add(rules.noLink, rules.noLinkWord, total, reasons);
  if (!a.facts.empty() && !b.facts.empty() && SameRhyme(a.facts.back(), b.facts.back()) &&
      a.characters.back() != b.characters.back()) {
    Add(rules.sameRhyme, rules.sameRhymeWord, total, reasons);
  }
  return total;
}

int Clamp(int rank) { return std::clamp(rank, 0, 100); }

// How a twin pair sits together: the shared rules, the last characters'
// tones and initials, and a gap between the two names' own ranks. The search
// scores every pair without reasons and writes them for the pairs listed.
int TwinPoints(const Given& a, const Given& b, int rankA, int rankB, const MatchRules& rules,
               std::vector<std::string>* reasons) {
  int points = Match(a, b, rules, reasons);
  if (!a.facts.empty() && !b.facts.empty()) {
    const CharacterFacts& x = a.facts.back();
    const CharacterFacts& y = b.facts.back();
    if ((IsLevel(x.tone) && IsOblique(y.tone)) || (IsOblique(x.tone) && IsLevel(y.tone))) {
      Add(kTwinToneContrastPoints, words::kTwinToneContrast, points, reasons);
    }
    if (x.syllable != y.syllable && x.syllable != 0 && y.syllable != 0 && PartsOf(x.syllable).initial != 0 &&
        PartsOf(x.syllable).initial == PartsOf(y.syllable).initial) {
      Add(kTwinSameInitialPoints, words::kTwinSameInitial, points, reasons);
    }
  }
  const int gap = std::abs(rankA - rankB);
  if (gap > kTwinRankGap) Add(-(gap - kTwinRankGap) / 2, words::kTwinRankGap, points, reasons);
  return points;
}

}  // namespace

std::vector<SiblingName> FindSiblingNames(const FinderQuery& query, const std::string& siblingGiven,
                                          const CharacterLibrary& library) {
  const NameFacts facts(query.sex == Sex::Male);
  const Given sibling = Describe(facts, siblingGiven);
  if (sibling.characters.empty() || !CheckFinderQuery(query).empty()) return {};

  // The finder's own best names, and the best that keep a sibling's
  // character in its place (the 字辈 custom), which the plain list may hold
  // too few of to show.
  std::vector<FinderName> pool;
  std::unordered_set<std::string> seen;
  auto take = [&](const FinderQuery& q) {
    for (FinderName& n : FindNames(q, library).names) {
      if (seen.insert(n.given).second) pool.push_back(std::move(n));
    }
  };
  FinderQuery wide = query;
  wide.perCharacter = 0;
  wide.top = std::max(kSiblingPoolFloor, query.top * 20);
  take(wide);
  if (query.fixed.empty()) {
    for (size_t i = 0; i < sibling.characters.size() && static_cast<int>(i) < query.length; ++i) {
      FinderQuery kept = wide;
      kept.fixed = sibling.characters[i];
      kept.fixedPosition = static_cast<int>(i) + 1;
      kept.top = std::max<size_t>(100, query.top * 4);
      if (CheckFinderQuery(kept).empty()) take(kept);
    }
  }

  const MatchRules rules{kSiblingSameCharacterPoints,
                         kSiblingSharedCharacterPoints,
                         kSiblingSameRadicalPoints,
                         kSiblingSameSyllablePoints,
                         kSiblingSameRhymePoints,
                         kSiblingNearSoundPoints,
                         kSiblingNoLinkPoints,
                         words::kSiblingSameCharacter,
                         words::kSiblingSharedCharacter,
                         words::kSiblingSameRadical,
                         words::kSiblingSameSyllable,
                         words::kSiblingSameRhyme,
                         words::kSiblingNearSound,
                         words::kSiblingNoLink,
                         kSiblingNearRhymePoints,
                         words::kSiblingNearRhyme,
                         0,
                         {}};
  std::vector<SiblingName> ranked;
  for (FinderName& n : pool) {
    const Given mine = Describe(facts, n.given);
    if (n.given == siblingGiven || SoundAlike(mine, sibling)) continue;
    SiblingName s;
    s.points = Match(mine, sibling, rules, &s.reasons);
    // A character kept from a brother's name may be a boy's character that
    // a sister's name does not carry well (and the other way round).
    for (size_t i = 0; i < mine.characters.size(); ++i) {
      const bool shared = std::find(sibling.characters.begin(), sibling.characters.end(), mine.characters[i]) !=
                          sibling.characters.end();
      if (shared && mine.facts[i].otherSexTenths >= kOtherSexTenths) {
        Add(kSiblingOtherSexCharacterPoints, std::string(words::kSiblingOtherSexCharacter) + Quoted(mine.characters[i]),
            s.points, &s.reasons);
        break;
      }
    }
    if (std::abs(mine.strokes - sibling.strokes) > kSiblingStrokeGap) {
      Add(kSiblingStrokeGapPoints, words::kSiblingStrokeGap, s.points, &s.reasons);
    }
    s.rank = Clamp(n.rank + s.points);
    s.name = std::move(n);
    ranked.push_back(std::move(s));
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const SiblingName& a, const SiblingName& b) {
    if (a.rank != b.rank) return a.rank > b.rank;
    return a.name.rank > b.name.rank;
  });
  if (query.perCharacter > 0) {
    // A character kept from the elder's name is what the list is for.
    const int limit = std::min(query.perCharacter, kSiblingPerCharacter);
    std::unordered_map<std::string, int> used;
    std::vector<SiblingName> spread;
    for (SiblingName& s : ranked) {
      if (spread.size() == query.top) break;
      std::vector<std::string> own;
      for (const std::string& c : Describe(facts, s.name.given).characters) {
        if (std::find(sibling.characters.begin(), sibling.characters.end(), c) == sibling.characters.end())
          own.push_back(c);
      }
      if (std::any_of(own.begin(), own.end(), [&](const std::string& c) { return used[c] >= limit; })) continue;
      for (const std::string& c : own) ++used[c];
      spread.push_back(std::move(s));
    }
    return spread;
  }
  if (ranked.size() > query.top) ranked.resize(query.top);
  return ranked;
}

std::vector<TwinPair> FindTwinNames(const FinderQuery& query, const CharacterLibrary& firstLibrary,
                                    std::optional<Sex> secondSex, const CharacterLibrary* secondLibrary) {
  if (!CheckFinderQuery(query).empty()) return {};
  const bool sameList = !secondSex || *secondSex == query.sex || secondLibrary == nullptr;
  FinderQuery wide = query;
  wide.top = kTwinPool;
  // Variety within each list keeps the pairs from all sharing one character.
  wide.perCharacter = std::max(query.perCharacter, 0) == 0 ? 8 : query.perCharacter;
  const std::vector<FinderName> first = FindNames(wide, firstLibrary).names;
  std::vector<FinderName> second;
  if (!sameList) {
    FinderQuery other = wide;
    other.sex = *secondSex;
    second = FindNames(other, *secondLibrary).names;
  }
  const std::vector<FinderName>& partners = sameList ? first : second;
  const NameFacts firstFacts(query.sex == Sex::Male);
  const NameFacts secondFacts(sameList ? query.sex == Sex::Male : *secondSex == Sex::Male);
  std::vector<Given> a, others;
  for (const FinderName& n : first) a.push_back(Describe(firstFacts, n.given));
  if (!sameList)
    for (const FinderName& n : partners) others.push_back(Describe(secondFacts, n.given));
  // One list for twins of one sex: each name is described once.
  const std::vector<Given>& b = sameList ? a : others;

  const MatchRules rules{kTwinSameCharacterPoints,
                         0,
                         kTwinSameRadicalPoints,
                         kTwinSameSyllablePoints,
                         kTwinSameRhymePoints,
                         kTwinNearSoundPoints,
                         kTwinNoLinkPoints,
                         words::kTwinSameCharacter,
                         {},
                         words::kTwinSameRadical,
                         words::kTwinSameSyllable,
                         words::kTwinSameRhyme,
                         words::kTwinNearSound,
                         words::kTwinNoLink,
                         kTwinNearRhymePoints,
                         words::kTwinNearRhyme,
                         kTwinSameLastCharacterPoints,
                         words::kTwinSameLastCharacter};
  struct Scored {
    int rank, points;
    size_t i, j;
  };
  // A boy and a girl are told apart by their names too: in such a pair each
  // name holds a character clearly of its own sex and none of the other's.
  auto readsAsItsSex = [&](const Given& g) {
    if (sameList) return true;
    bool own = false;
    for (const CharacterFacts& f : g.facts) {
      if (f.otherSexTenths >= kOtherSexTenths) return false;
      if (f.otherSexTenths >= 0 && f.otherSexTenths <= kOwnSexTenths) own = true;
    }
    return own;
  };
  std::vector<bool> firstFits, secondFits;
  for (const Given& g : a) firstFits.push_back(readsAsItsSex(g));
  for (const Given& g : b) secondFits.push_back(readsAsItsSex(g));
  std::vector<Scored> scored;
  for (size_t i = 0; i < first.size(); ++i) {
    if (!firstFits[i]) continue;
    for (size_t j = sameList ? i + 1 : 0; j < partners.size(); ++j) {
      if (!secondFits[j]) continue;
      if (SoundAlike(a[i], b[j])) continue;
      const int points = TwinPoints(a[i], b[j], first[i].rank, partners[j].rank, rules, nullptr);
      scored.push_back({Clamp((first[i].rank + partners[j].rank) / 2 + points), points, i, j});
    }
  }
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& x, const Scored& y) { return x.rank > y.rank; });

  // The reasons are written only for the pairs handed out.
  std::vector<TwinPair> pairs;
  std::unordered_map<std::string, int> uses;
  for (const Scored& s : scored) {
    if (pairs.size() >= query.top) break;
    const FinderName& x = first[s.i];
    const FinderName& y = partners[s.j];
    if (uses[x.given] >= kTwinUsesPerName || uses[y.given] >= kTwinUsesPerName) continue;
    ++uses[x.given];
    ++uses[y.given];
    TwinPair p;
    p.first = x;
    p.second = y;
    p.rank = s.rank;
    const int points = TwinPoints(a[s.i], b[s.j], x.rank, y.rank, rules, &p.reasons);
    p.points = points;
    pairs.push_back(std::move(p));
  }
  return pairs;
}

}  // namespace velmora
