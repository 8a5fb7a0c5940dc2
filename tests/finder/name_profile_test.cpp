#include "finder/name_profile.h"

#include <gtest/gtest.h>

#include <random>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

// Name characters of both sexes over every tone and element, two of them
// read like the family names below, some common and some rare.
const char* const kPool[] = {"明", "鸣", "铭", "德", "文", "华", "婷", "安", "宇", "轩", "林", "琳", "子", "涵",
                             "浩", "然", "欣", "怡", "博", "雅", "晨", "思", "俊", "佳", "嘉", "梓", "睿", "泽",
                             "雨", "诗", "一", "乐", "之", "斯", "日", "迈", "静", "好", "书", "瑶"};

CharacterLibrary Pool() {
  CharacterLibrary library;
  for (const char* c : kPool) library.push_back(G(c));
  return library;
}

struct Case {
  const char* family;
  Sex sex;
  int length;
  BirthTime birth;
  const char* fixed;
  int position;
};

// A name ranked on its own gets exactly what the search gave it: points,
// reasons, score, source and the facts the rows show.
TEST(RankName, GivesEveryNameTheSearchsPoints) {
  const Case cases[] = {
      {"林", Sex::Male, 2, {2015, 1, 1, 8}, "", 0},       {"林", Sex::Female, 2, {2023, 7, 9, 22}, "", 0},
      {"欧阳", Sex::Female, 2, {1999, 12, 31, 0}, "", 0}, {"张", Sex::Male, 1, {2020, 2, 29, 12}, "", 0},
      {"王", Sex::Female, 3, {2018, 5, 5, 5}, "", 0},     {"陈", Sex::Male, 3, {2016, 3, 1, 8}, "子", 2},
      {"李", Sex::Male, 2, {2010, 6, 1, 8}, "德", 1},
  };
  size_t compared = 0;
  for (const Case& c : cases) {
    FinderQuery q;
    q.family = G(c.family);
    q.sex = c.sex;
    q.length = c.length;
    q.birth = c.birth;
    if (*c.fixed) {
      q.fixed = G(c.fixed);
      q.fixedPosition = c.position;
    }
    q.top = c.length == 3 ? 3000 : 2000;
    const FinderResult found = FindNames(q, Pool());
    ASSERT_FALSE(found.names.empty()) << c.family;
    for (const FinderName& n : found.names) {
      const std::optional<FinderName> alone = RankName(q, n.given);
      ASSERT_TRUE(alone) << U(n.full);
      EXPECT_EQ(alone->rank, n.rank) << U(n.full);
      EXPECT_EQ(alone->score, n.score) << U(n.full);
      EXPECT_EQ(alone->points, n.points) << U(n.full);
      ASSERT_EQ(alone->reasons.size(), n.reasons.size()) << U(n.full);
      for (size_t i = 0; i < n.reasons.size(); ++i) {
        EXPECT_EQ(ReasonText(alone->reasons[i]), ReasonText(n.reasons[i]));
        EXPECT_EQ(alone->reasons[i].code, n.reasons[i].code) << U(n.reasons[i].text);
      }
      EXPECT_EQ(alone->source, n.source) << U(n.full);
      EXPECT_EQ(alone->tones, n.tones) << U(n.full);
      EXPECT_EQ(alone->band, n.band) << U(n.full);
      EXPECT_EQ(alone->pinyin, n.pinyin) << U(n.full);
      ++compared;
    }
  }
  EXPECT_GT(compared, 5000u);
}

// A name heard as an everyday word (龚昱, 公寓) costs a little; a name that
// writes the word (畅通) is that word, which the word class weighs, and is not
// also heard as it: the rank agrees with the name's insights.
TEST(RankName, AnEverydayWordIsHeardOnlyInOtherCharacters) {
  struct Row {
    const char* family;
    const char* given;
    bool heard;
  };
  for (const Row& r : {Row{"龚", "昱", true}, Row{"王", "畅通", false}}) {
    FinderQuery q;
    q.family = G(r.family);
    q.length = static_cast<int>(std::string(r.given).size() / 3);
    const std::optional<FinderName> n = RankName(q, G(r.given));
    ASSERT_TRUE(n) << r.given;
    const int points = n->points[static_cast<size_t>(RankPart::Homophone)];
    if (r.heard) {
      EXPECT_LT(points, 0) << r.given;
    } else {
      EXPECT_EQ(points, 0) << r.given;
    }
  }
}

TEST(RankName, RefusesWhatIsNoName) {
  FinderQuery q;
  q.family = G("林");
  for (const std::string& given : {std::string(), std::string("ab"), G("一二三四"), std::string("\x81")}) {
    EXPECT_FALSE(RankName(q, given)) << given;
  }
  q.family = "x";
  EXPECT_FALSE(RankName(q, G("明")));
}

// The pruned search lists exactly what looking at every name lists, for
// random libraries, families, births, lengths, fixed characters and filters.
TEST(Finder, PrunedSearchEqualsExhaustiveForRandomQueries) {
  std::mt19937 random(20261214);
  const char* const families[] = {"林", "张", "欧阳", "司马", "王", "明"};
  const CharacterLibrary pool = Pool();
  for (int round = 0; round < 120; ++round) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    CharacterLibrary library;
    for (const std::string& c : pool) {
      if (pick(3) != 0) library.push_back(c);
    }
    FinderQuery q;
    q.family = G(families[pick(6)]);
    q.sex = pick(2) ? Sex::Male : Sex::Female;
    q.length = 1 + pick(3);
    q.birth = {1990 + pick(40), 1 + pick(12), 1 + pick(28), pick(24)};
    if (q.length > 1 && pick(3) == 0) {
      q.fixed = pool[static_cast<size_t>(pick(static_cast<int>(pool.size())))];
      q.fixedPosition = 1 + pick(q.length);
    }
    if (pick(4) == 0) q.filters.minScore = 80 + pick(20);
    if (pick(4) == 0) q.filters.minStrokes = 20 + pick(15), q.filters.maxStrokes = q.filters.minStrokes + 10;
    if (pick(4) == 0) q.filters.excluded = {pool[static_cast<size_t>(pick(static_cast<int>(pool.size())))]};
    if (pick(5) == 0) q.filters.hideSoundWarnings = true;
    if (q.length == 2 && pick(5) == 0) q.filters.withSourceOnly = true;
    if (pick(5) == 0) q.filters.mostCommon = NameBand::Common, q.filters.rarest = NameBand::Rare;
    q.preferZodiac = pick(4) == 0;
    q.preferFavourable = pick(4) == 0;
    FinderQuery everything = q;
    everything.top = size_t{1} << 20;
    q.top = 1 + static_cast<size_t>(pick(40));
    ASSERT_EQ(CheckFinderQuery(q), "");
    const FinderResult all = FindNames(everything, library);
    const FinderResult pruned = FindNames(q, library);
    std::vector<std::string> expected;
    for (size_t i = 0; i < all.names.size() && i < q.top; ++i) expected.push_back(U(all.names[i].full));
    std::vector<std::string> got;
    for (const FinderName& n : pruned.names) got.push_back(U(n.full));
    EXPECT_EQ(got, expected) << "round " << round << " length " << q.length << " top " << q.top;
    // Pruning skips work, never a name: the count of names that pass is the same.
    if (!(q.length == 3 && q.fixed.empty())) {
      EXPECT_EQ(pruned.kept, all.kept) << "round " << round;
    }
  }
}

// The bounded three-character search walks each outer pair's middle
// characters best first and stops early; with the birth's sayings and
// elements asked for, a middle's own points decide that order, and a walk
// that misjudged them would drop names the exhaustive search keeps.
TEST(Finder, BoundedThreeCharacterSearchEqualsExhaustiveWithTheBirthsPoints) {
  std::mt19937 random(20261215);
  const CharacterLibrary pool = Pool();
  for (int round = 0; round < 40; ++round) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    CharacterLibrary library;
    for (const std::string& c : pool) {
      if (pick(3) != 0) library.push_back(c);
    }
    FinderQuery q;
    q.family = G(pick(2) ? "林" : "欧阳");
    q.sex = pick(2) ? Sex::Male : Sex::Female;
    q.length = 3;
    q.birth = {1990 + pick(40), 1 + pick(12), 1 + pick(28), pick(24)};
    q.preferZodiac = pick(3) != 0;
    q.preferFavourable = pick(3) != 0;
    FinderQuery everything = q;
    everything.top = size_t{1} << 20;
    q.top = 1 + static_cast<size_t>(pick(40));
    const FinderResult all = FindNames(everything, library);
    const FinderResult bounded = FindNames(q, library);
    std::vector<std::string> expected;
    for (size_t i = 0; i < all.names.size() && i < q.top; ++i) expected.push_back(U(all.names[i].full));
    std::vector<std::string> got;
    for (const FinderName& n : bounded.names) got.push_back(U(n.full));
    EXPECT_EQ(got, expected) << "round " << round << " top " << q.top;
  }
}

// The profile's source is the rank's: a line that makes no name of the two
// characters (日斯 of 我日斯迈) is no source in any view.
TEST(ProfileName, OneVerdictOnTheSource) {
  FinderQuery q;
  q.family = G("林");
  const NameProfile no = ProfileName(q, G("日斯"));
  ASSERT_TRUE(no.rank);
  EXPECT_EQ(no.rank->points[static_cast<size_t>(RankPart::Source)], 0);
  EXPECT_TRUE(no.rank->source.empty());
  EXPECT_FALSE(no.insights.source);
  // The poetry index no longer holds a pair cut across words; a line it
  // still held would be marked as making no name. Either way no line shows.
  std::string section;
  for (const ReportRun& run : NameInsightRuns(no.insights)) section += U(run.text);
  EXPECT_EQ(section.find("我日斯迈"), std::string::npos) << section;
  EXPECT_NE(section.find("出处：所收诗词中"), std::string::npos) << section;
  for (const char* given : {"关雎", "静好"}) {
    const NameProfile p = ProfileName(q, G(given));
    ASSERT_TRUE(p.rank) << given;
    if (p.rank->points[static_cast<size_t>(RankPart::Source)] > 0) {
      ASSERT_TRUE(p.insights.source) << given;
      EXPECT_NE(p.rank->source.find(p.insights.source->line), std::string::npos) << given;
      EXPECT_FALSE(p.rank->sourceBook.empty());
    } else {
      EXPECT_FALSE(p.insights.source) << given;
    }
  }
}

// The profile carries one band, the rank's, in its words too.
TEST(ProfileName, OneBandForTheGivenName) {
  FinderQuery q;
  q.family = G("王");
  for (Sex sex : {Sex::Male, Sex::Female}) {
    q.sex = sex;
    const NameProfile p = ProfileName(q, G("伟"));
    ASSERT_TRUE(p.rank);
    EXPECT_EQ(p.band, p.rank->band);
    EXPECT_EQ(p.insights.givenPopularity, std::string(NameBandText(p.band)));
  }
}

// Names that sound alike are listed once, so a short pool can run out: the
// search looks deeper rather than list fewer names than exist (明 鸣 茗 all
// read míng here).
TEST(FindNames, SameSoundingNamesNeverShortenTheList) {
  CharacterLibrary library;
  for (const char* c : {"明", "鸣", "茗", "柱", "德"}) library.push_back(G(c));
  FinderQuery q;
  q.family = G("烈");
  q.top = 11;
  FinderQuery all = q;
  all.top = size_t{1} << 20;
  const FinderResult everything = FindNames(all, library);
  const FinderResult some = FindNames(q, library);
  ASSERT_GT(everything.names.size(), 8U);
  ASSERT_EQ(some.names.size(), std::min(everything.names.size(), q.top));
  for (size_t i = 0; i < some.names.size(); ++i) EXPECT_EQ(some.names[i].full, everything.names[i].full) << i;
}

}  // namespace
}  // namespace velmora
