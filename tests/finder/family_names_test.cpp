#include "finder/family_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chart/day_master.h"
#include "finder/finder.h"
#include "finder/name_facts.h"
#include "gbk_literal.h"
#include "knowledge/elements.h"
#include "knowledge/name_readings.h"
#include "knowledge/radicals.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

// Radicals and readings chosen so that each rule has something to bite on:
// 浩 洋 涵 share 氵, 林 森 桐 share 木, 昊 and 浩 read hào, 然 and 涵 rhyme.
CharacterLibrary Library() {
  CharacterLibrary library;
  for (const char* c : {"浩", "洋", "涵", "林", "森", "桐", "然", "昊", "宇", "思", "远", "安", "晨", "明"}) {
    library.push_back(G(c));
  }
  return library;
}

FinderQuery Query(const char* family = "陈", size_t top = 1000) {
  FinderQuery q;
  q.family = G(family);
  q.length = 2;
  q.birth = {2024, 5, 1, 8};  // a 龙 year
  q.top = top;
  // Every name, so that a constrained list can be read off the plain one.
  q.oneNamePerSound = false;
  return q;
}

std::vector<std::string> Givens(const std::vector<FinderName>& names) {
  std::vector<std::string> out;
  for (const FinderName& n : names) out.push_back(U(n.given));
  return out;
}

// Each constraint keeps exactly the names of the plain search that meet it,
// in the plain search's order.
TEST(FinderConstraints, KeepWhatThePlainSearchHoldsThatFits) {
  const std::vector<FinderName> plain = FindNames(Query(), Library()).names;
  struct Case {
    const char* what;
    std::function<void(FinderQuery&)> set;
    std::function<bool(const std::vector<std::string>&)> fits;  // the given name's characters, GBK
  };
  const int water = RadicalOfForm(G("氵"));
  const std::vector<Case> cases = {
      {"氵 second", [&](FinderQuery& q) { q.filters.radical[1] = water; },
       [&](const auto& c) { return LookUpRadical(c[1]) == water; }},
      {"氵 anywhere", [&](FinderQuery& q) { q.filters.radicalAnywhere = water; },
       [&](const auto& c) { return LookUpRadical(c[0]) == water || LookUpRadical(c[1]) == water; }},
      {"initials h.y",
       [](FinderQuery& q) {
         q.filters.initial = {'h', 'y', 0};
       },
       [](const auto& c) {
         return SyllableOf(GivenCharacterCode(c[0])).toneless[0] == 'h' &&
                SyllableOf(GivenCharacterCode(c[1])).toneless[0] == 'y';
       }},
      {"zodiac avoided", [](FinderQuery& q) { q.filters.avoidZodiac = true; },
       [](const auto& c) {
         return LookUpZodiacSaying(G("龙"), c[0]).lean != ZodiacLean::Avoided &&
                LookUpZodiacSaying(G("龙"), c[1]).lean != ZodiacLean::Avoided;
       }},
  };
  for (const Case& c : cases) {
    FinderQuery q = Query();
    c.set(q);
    std::vector<std::string> expected;
    for (const FinderName& n : plain) {
      const auto units = CharacterUnits(n.given);
      if (c.fits({std::string(units[0]), std::string(units[1])})) expected.push_back(U(n.given));
    }
    const FinderResult found = FindNames(q, Library());
    EXPECT_FALSE(expected.empty()) << c.what;
    EXPECT_EQ(Givens(found.names), expected) << c.what;
    EXPECT_EQ(found.kept, expected.size()) << c.what;
  }
}

TEST(FinderConstraints, ZodiacSayingsRankOnlyWhenAsked) {
  FinderQuery q = Query();
  const auto zodiac = static_cast<size_t>(RankPart::Zodiac);
  for (const FinderName& n : FindNames(q, Library()).names) EXPECT_EQ(n.points[zodiac], 0) << U(n.given);
  q.preferZodiac = true;
  std::map<std::string, int> points;
  for (const FinderName& n : FindNames(q, Library()).names) points[U(n.given)] = n.points[zodiac];
  EXPECT_EQ(points["浩洋"], 4);  // 氵 twice: 龙得水
  EXPECT_EQ(points["浩森"], 2);
  EXPECT_EQ(points["林森"], 0);
  // The pruned search must not drop a name the sayings lift into the list.
  q.top = 5;
  const std::vector<FinderName> top = FindNames(q, Library()).names;
  std::vector<int> ranks;
  for (const FinderName& n : top) ranks.push_back(n.rank);
  FinderQuery all = q;
  all.top = 1000;
  const std::vector<FinderName> every = FindNames(all, Library()).names;
  for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].given, every[i].given) << i;
}

// The day master's 喜用 and 忌 count only when asked, ±2 a character by its
// element, and the pruned search keeps the names they lift.
TEST(FinderConstraints, FavourableElementsRankOnlyWhenAsked) {
  FinderQuery q = Query();
  const auto part = static_cast<size_t>(RankPart::Favourable);
  for (const FinderName& n : FindNames(q, Library()).names) EXPECT_EQ(n.points[part], 0) << U(n.given);
  q.preferFavourable = true;
  const DayMasterReading reading = ReadDayMaster(ComputeBirthChart(q.birth));
  ASSERT_TRUE(reading.known);
  auto expected = [&](std::string_view character) {
    const std::string element(TrimBlanks(LookUpElement(character)));
    int points = 0;
    for (int e : reading.favourable) points += ElementWord(e) == element ? 2 : 0;
    for (int e : reading.unfavourable) points -= ElementWord(e) == element ? 2 : 0;
    return points;
  };
  bool some = false;
  for (const FinderName& n : FindNames(q, Library()).names) {
    const auto units = CharacterUnits(n.given);
    EXPECT_EQ(n.points[part], expected(units[0]) + expected(units[1])) << U(n.given);
    some |= n.points[part] != 0;
  }
  EXPECT_TRUE(some);
  q.top = 5;
  FinderQuery all = q;
  all.top = 1000;
  const std::vector<FinderName> top = FindNames(q, Library()).names;
  const std::vector<FinderName> every = FindNames(all, Library()).names;
  for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i].given, every[i].given) << i;
}

TEST(SiblingNames, SharedCharactersWelcomeSoundAlikesNot) {
  FinderQuery q = Query("陈", 200);
  const std::vector<SiblingName> names = FindSiblingNames(q, G("浩然"), Library());
  ASSERT_FALSE(names.empty());
  std::map<std::string, const SiblingName*> byGiven;
  for (const SiblingName& s : names) byGiven[U(s.name.given)] = &s;
  // 浩然 itself, and 昊然 (hào rán again), are never offered.
  EXPECT_FALSE(byGiven.count("浩然"));
  EXPECT_FALSE(byGiven.count("昊然"));
  struct Case {
    const char* given;
    int points;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"浩宇", 14, "与兄姐同位用字“浩”"},         // the 字辈 custom
      {"洋宇", 3, "“洋浩”与兄姐同位之字同部首"},  // 氵 in the same place
      {"昊宇", -16, "“昊浩”与兄姐同位之字同音"},  // hào in the same place, and nothing shared
      {"宇涵", -8, "末字与兄姐同韵"},             // hán rhymes with rán, and nothing shared
      {"宇浩", 3, "与兄姐共用一字“浩”"},
      {"浩思", 14, "与兄姐同位用字“浩”"},  // sī and rán start apart
      {"浩安", 14 - 4, "末字与兄姐同韵"},  // ān rhymes with rán
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(byGiven.count(c.given)) << c.given;
    const SiblingName& s = *byGiven[c.given];
    EXPECT_EQ(s.points, c.points) << c.given;
    EXPECT_EQ(s.rank, std::clamp(s.name.rank + s.points, 0, 100)) << c.given;
    bool told = false;
    for (const std::string& r : s.reasons) told |= U(r).find(c.reason) != std::string::npos;
    EXPECT_TRUE(told) << c.given;
  }
  for (size_t i = 1; i < names.size(); ++i) EXPECT_GE(names[i - 1].rank, names[i].rank);

  // One character shared, and the other two start alike (yǔ, yáng) or
  // rhyme (hán, ān): called across a room the two names blur, the more when
  // the tone is the same too (yǔ, yuǎn). A boy's character kept in a
  // sister's name costs what the custom gives.
  FinderQuery sister = q;
  sister.sex = Sex::Female;
  const struct {
    const FinderQuery& query;
    const char* elder;
    const char* given;
    int points;
    const char* reason;
  } blurs[] = {
      {q, "宇然", "远然", 14 - 12, "声母相同"},
      {q, "宇然", "洋然", 14 - 6, "声母相同"},
      {q, "安宇", "涵宇", 14 - 6, "韵母相同"},
      {sister, "浩然", "浩宇", 14 - 8, "共用的字多见于另一性别的名字：“浩”"},
      // A doubled name reads as a pet name beside the elder's full one.
      {q, "浩然", "浩浩", 14 - 8, "“浩浩”是叠字"},
  };
  for (const auto& c : blurs) {
    bool found = false;
    for (const SiblingName& s : FindSiblingNames(c.query, G(c.elder), Library())) {
      if (U(s.name.given) != c.given) continue;
      found = true;
      EXPECT_EQ(s.points, c.points) << c.given;
      bool told = false;
      for (const std::string& r : s.reasons) told |= U(r).find(c.reason) != std::string::npos;
      EXPECT_TRUE(told) << c.given;
    }
    EXPECT_TRUE(found) << c.given;
  }
}

// With a limit per character, the new child's list is not one stock name
// with its last character varied; the elder's characters are what it keeps.
TEST(SiblingNames, ALimitPerCharacterSpreadsAllButTheEldersCharacters) {
  FinderQuery q = Query("陈", 30);
  q.perCharacter = 3;
  const std::vector<SiblingName> names = FindSiblingNames(q, G("浩然"), Library());
  ASSERT_GE(names.size(), 20u);
  std::map<std::string, int> used;
  for (const SiblingName& s : names) {
    const std::string given = U(s.name.given);
    for (size_t i = 0; i < given.size(); i += 3) ++used[given.substr(i, 3)];
  }
  for (const auto& [character, count] : used) {
    if (character != "浩" && character != "然") {
      EXPECT_LE(count, 2) << character;
    }
  }
  EXPECT_GT(used["浩"], 2);
}

TEST(TwinNames, PairsSoundApartAndShareTheList) {
  FinderQuery q = Query("刘", 20);
  const std::vector<TwinPair> pairs = FindTwinNames(q, Library(), std::nullopt, nullptr);
  ASSERT_FALSE(pairs.empty());
  std::map<std::string, int> uses;
  for (const TwinPair& p : pairs) {
    EXPECT_NE(p.first.given, p.second.given);
    const auto a = CharacterUnits(p.first.given);
    const auto b = CharacterUnits(p.second.given);
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      // Different characters in one place never share a syllable.
      EXPECT_NE(GivenCharacterCode(a[i]) >> 3, GivenCharacterCode(b[i]) >> 3) << U(p.first.given) << U(p.second.given);
    }
    ++uses[U(p.first.given)];
    ++uses[U(p.second.given)];
  }
  for (const auto& [given, count] : uses) EXPECT_EQ(count, 1) << given;
  for (size_t i = 1; i < pairs.size(); ++i) EXPECT_GE(pairs[i - 1].rank, pairs[i].rank);
  for (const TwinPair& p : pairs) {
    const auto a = CharacterUnits(p.first.given);
    const auto b = CharacterUnits(p.second.given);
    bool told = false;
    for (const std::string& r : p.reasons) told |= U(r).find("两名末字相同") != std::string::npos;
    // A shared last character gives the twins one doubled pet name: welcome
    // only a little, and said so.
    EXPECT_EQ(told, a.back() == b.back()) << U(p.first.given) << U(p.second.given);
  }
}

// A boy and a girl: each name holds a character mostly given to its own sex
// and none mostly given to the other's, so the two are told apart.
TEST(TwinNames, BoyAndGirlEachReadAsTheirOwnSex) {
  FinderQuery q = Query("刘", 10);
  q.sex = Sex::Male;
  const CharacterLibrary library = Library();
  const std::vector<TwinPair> pairs = FindTwinNames(q, library, Sex::Female, &library);
  ASSERT_FALSE(pairs.empty());
  const NameFacts boys(true), girls(false);
  for (const TwinPair& p : pairs) {
    for (const auto& [given, facts] : {std::pair{p.first.given, &boys}, std::pair{p.second.given, &girls}}) {
      bool own = false;
      for (const std::string_view c : CharacterUnits(given)) {
        const int other = facts->Character(c).otherSexTenths;
        EXPECT_LT(other, 7) << U(given);
        own |= other >= 0 && other <= 3;
      }
      EXPECT_TRUE(own) << U(given);
    }
  }
}

TEST(FamilyNames, BadInputGivesNothing) {
  FinderQuery bad = Query();
  bad.family.clear();
  EXPECT_TRUE(FindSiblingNames(bad, G("浩然"), Library()).empty());
  EXPECT_TRUE(FindSiblingNames(Query(), "", Library()).empty());
  EXPECT_TRUE(FindSiblingNames(Query(), std::string("\xff\x01\x81", 3), Library()).size() <= 1000);
  EXPECT_TRUE(FindTwinNames(bad, Library(), Sex::Female, nullptr).empty());
  EXPECT_TRUE(FindTwinNames(Query(), CharacterLibrary{}, std::nullopt, nullptr).empty());
}

}  // namespace
}  // namespace velmora
