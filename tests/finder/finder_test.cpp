#include "finder/finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <tuple>

#include "chart/birth_chart.h"
#include "finder/name_facts.h"
#include "gbk_literal.h"
#include "generation/candidate_score.h"
#include "knowledge/elements.h"
#include "knowledge/popularity.h"
#include "knowledge/strokes.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

constexpr size_t kAll = 1 << 20;

// Three characters read míng, two read lín like the family name 林, the rest
// spread over tones and elements.
CharacterLibrary Library() {
  CharacterLibrary library;
  for (const char* c : {"明", "鸣", "铭", "德", "文", "华", "婷", "安", "宇", "轩", "林", "琳"}) {
    library.push_back(G(c));
  }
  return library;
}

FinderQuery Query(const char* family, int length) {
  FinderQuery q;
  q.family = G(family);
  q.length = length;
  q.top = kAll;
  q.oneNamePerSound = false;  // the lists below are checked name by name; a test of its own turns it on
  return q;
}

std::vector<std::string> Givens(const FinderResult& r) {
  std::vector<std::string> out;
  for (const FinderName& n : r.names) out.push_back(U(n.given));
  return out;
}

void ExpectNoTwoSoundAlike(const FinderResult& r) {
  std::map<std::string, std::string> heard;
  for (const FinderName& n : r.names) {
    const auto [it, added] = heard.emplace(U(n.pinyin), U(n.full));
    EXPECT_TRUE(added) << U(n.full) << " sounds like " << it->second;
  }
}

TEST(Finder, ConsidersEveryNameOfTheLength) {
  const struct {
    int length;
    const char* fixed;
    int position;
    uint64_t considered;
  } cases[] = {{1, "", 0, 12}, {2, "", 0, 144}, {2, "德", 2, 12}, {3, "德", 2, 144}, {3, "永", 3, 144}};
  for (const auto& c : cases) {
    FinderQuery q = Query("林", c.length);
    q.oneNamePerSound = true;
    q.fixed = G(c.fixed);
    q.fixedPosition = c.position;
    const FinderResult r = FindNames(q, Library());
    EXPECT_EQ(r.considered, c.considered) << c.length << c.fixed;
    EXPECT_EQ(r.kept, c.considered);
    // Every name is listed but those that sound like one listed before.
    EXPECT_LE(r.names.size(), c.considered);
    EXPECT_GE(r.names.size() * 2, c.considered);
    ExpectNoTwoSoundAlike(r);
    for (const FinderName& n : r.names) {
      EXPECT_EQ(n.given.size(), 2u * static_cast<size_t>(c.length));
      EXPECT_EQ(n.full, q.family + n.given);
      if (c.position > 0) {
        EXPECT_EQ(n.given.substr(2 * static_cast<size_t>(c.position - 1), 2), q.fixed);
      }
    }
  }
}

// Every name's score is what the generation run would give it.
TEST(Finder, ScoreIsTheGenerationRunsOwn) {
  const struct {
    const char* family;
    int length;
    const char* fixed;
    int position;
    BirthTime birth;
  } cases[] = {
      {"林", 1, "", 0, {2015, 1, 1, 8}},     {"林", 2, "", 0, {2015, 1, 1, 8}},   {"欧阳", 2, "", 0, {1995, 8, 20, 3}},
      {"林", 2, "德", 1, {2008, 3, 20, 12}}, {"张", 3, "德", 2, {2015, 1, 1, 8}}, {"林", 3, "", 0, {2030, 7, 16, 23}},
  };
  for (const auto& c : cases) {
    FinderQuery q = Query(c.family, c.length);
    q.fixed = G(c.fixed);
    q.fixedPosition = c.position;
    q.birth = c.birth;
    const BirthChart chart = ComputeBirthChart(c.birth);
    const std::string missing = chart.missingText.substr(0, std::min<size_t>(2, chart.missingText.size()));
    const FinderResult r = FindNames(q, Library());
    ASSERT_FALSE(r.names.empty());
    for (const FinderName& n : r.names) {
      CandidateInputs in;
      in.familyName = q.family;
      in.givenName = n.given;
      in.fixedCharacter = q.fixed;
      in.missingElement = missing;
      in.fixedOption = !q.fixed.empty();
      in.givenLength = c.length;
      in.year = c.birth.year;
      in.month = c.birth.month;
      in.day = c.birth.day;
      ASSERT_EQ(n.score, ScoreCandidate(in).score) << U(n.full);
    }
  }
}

// The reasons of a component add up to its points, each reason's code
// belongs to its component, and the rank is the sum of the parts kept within
// 0..100.
TEST(Finder, RankIsTheSumOfItsPartsAndEveryPointHasAReason) {
  for (int length : {1, 2}) {
    for (const char* family : {"林", "欧阳"}) {
      const FinderResult r = FindNames(Query(family, length), Library());
      for (const FinderName& n : r.names) {
        const int sum = std::accumulate(n.points.begin(), n.points.end(), 0);
        EXPECT_EQ(n.rank, std::clamp(sum, 0, 100)) << U(n.full);
        // Each component's reasons add up to its points.
        std::array<int, kRankPartCount> fromReasons{};
        for (const RankReason& reason : n.reasons) {
          ASSERT_NE(reason.points, 0) << U(reason.text);
          EXPECT_EQ(ReasonPart(reason.code), reason.part) << U(reason.text);
          fromReasons[static_cast<size_t>(reason.part)] += reason.points;
        }
        EXPECT_EQ(fromReasons, n.points) << U(n.full);
      }
    }
  }
}

const FinderName& Named(const FinderResult& r, const char* given) {
  for (const FinderName& n : r.names) {
    if (n.given == G(given)) return n;
  }
  static const FinderName none;
  ADD_FAILURE() << "no name " << given;
  return none;
}

TEST(Finder, ComponentsOfKnownNames) {
  const FinderResult two = FindNames(Query("林", 2), Library());
  const struct {
    const char* given;
    RankPart part;
    int points;
  } cases[] = {
      {"林德", RankPart::Sound, -20},  // the family character again
      {"德文", RankPart::Sound, 0},
      // lín míng dé: three level tones, the same tone; a level close is
      // no praise when nothing oblique comes before it
      {"明德", RankPart::Tones, -4},
      // lín yǔ xuān: 平仄平 alternate, level end: 6 + 4
      {"宇轩", RankPart::Tones, 10},
      // lín dé yǔ: 平平仄, both kinds, oblique end
      {"德宇", RankPart::Tones, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Named(two, c.given).points[static_cast<size_t>(c.part)], c.points)
        << c.given << ' ' << RankPartId(c.part);
  }
  // 琳德 sounds like 林德, listed above it; alone it is listed.
  const FinderResult alone = FindNames(Query("林", 2), CharacterLibrary{G("琳"), G("德")});
  EXPECT_EQ(Named(alone, "琳德").points[static_cast<size_t>(RankPart::Sound)], -8);  // read like the family name
  for (const FinderName& n : two.names) {
    const int score = n.points[static_cast<size_t>(RankPart::Score)];
    EXPECT_EQ(score, n.score >= 100 ? 30 : n.score <= 0 ? 0 : static_cast<int>(n.score * 30 / 100));
  }
}

bool HasReason(const FinderName& n, const std::string& text) {
  for (const RankReason& r : n.reasons) {
    if (U(ReasonText(r)).find(text) != std::string::npos) return true;
  }
  return false;
}

// A source counts when the line makes the two characters a name: a word of
// the 诗经 does; two characters that meet across a word boundary (日斯 of
// 何日斯沮) or a function word do not, and then the name has no source.
TEST(Finder, SourcePart) {
  const FinderResult r = FindNames(Query("林", 2), CharacterLibrary{G("子"), G("衿"), G("日"), G("斯"), G("浩"),
                                                                    G("然"), G("如"), G("玉"), G("赫"), G("宗")});
  const struct {
    const char* given;
    int points;
    const char* in;  // a piece of the source text; empty: no source
  } cases[] = {
      {"子衿", 12, "诗经"}, {"浩然", 10, "浩然"}, {"衿子", 0, ""},
      {"日斯", 0, ""},      {"如玉", 0, ""},      {"赫宗", 0, ""},  // 赫赫|宗周: cut from two words that bind tighter
  };
  for (const auto& c : cases) {
    const FinderName& n = Named(r, c.given);
    EXPECT_EQ(n.points[static_cast<size_t>(RankPart::Source)], c.points) << c.given;
    if (*c.in == 0) {
      EXPECT_TRUE(n.source.empty()) << c.given << " " << U(n.source);
    } else {
      EXPECT_NE(U(n.source).find(c.in), std::string::npos) << c.given << " " << U(n.source);
      EXPECT_TRUE(HasReason(n, c.in)) << c.given;
    }
  }
}

// A given name that is a word is read as the word and ranked by its class:
// 重阳 is chóng yáng (so 宋重阳 no longer sounds like 送终), 文昌 is a place,
// 高兴 an everyday word, 浩然 a name word; a free pair gets nothing.
TEST(Finder, ThePairAsAWord) {
  const FinderResult r = FindNames(
      Query("宋", 2), CharacterLibrary{G("重"), G("阳"), G("文"), G("昌"), G("高"), G("兴"), G("浩"), G("然")});
  const FinderName& chongyang = Named(r, "重阳");
  EXPECT_NE(U(chongyang.pinyin).find("chóng yáng"), std::string::npos) << U(chongyang.pinyin);
  EXPECT_EQ(chongyang.points[static_cast<size_t>(RankPart::Homophone)], 0);
  const struct {
    const char* given;
    const char* reason;  // empty: no word reason
  } cases[] = {
      {"文昌", "文昌是地名"},
      {"高兴", "像词不像名"},
      {"浩然", "浩然是成词"},
      {"然浩", ""},
  };
  for (const auto& c : cases) {
    const FinderName& n = Named(r, c.given);
    if (*c.reason == 0) {
      EXPECT_FALSE(HasReason(n, "词")) << c.given;
    } else {
      EXPECT_TRUE(HasReason(n, c.reason)) << c.given;
    }
  }
  const auto characters = [&](const char* given) {
    return Named(r, given).points[static_cast<size_t>(RankPart::Characters)];
  };
  EXPECT_LT(characters("文昌"), characters("昌文") - 20);
  EXPECT_LT(characters("高兴"), characters("兴高") - 10);
  EXPECT_GT(characters("浩然"), characters("然浩"));
}

// The family name and the first given character heard as one word of
// today's talk (江 and 山, 金 and 华, a city) cost the name; a name word
// made that way, a word only the second given character makes with the
// family name, a free pair, or a compound family name (欧阳 is heard as one,
// so 阳山 is not) cost nothing.
TEST(Finder, FamilyNameReadIntoTheGivenName) {
  const struct {
    const char* family;
    const char* given;
    bool heardAsWord;
  } cases[] = {
      {"江", "山宇", true}, {"金", "华宇", true}, {"江", "宇山", false}, {"林", "宇山", false}, {"欧阳", "山宇", false},
  };
  for (const auto& c : cases) {
    const FinderResult r = FindNames(Query(c.family, 2), CharacterLibrary{G("山"), G("华"), G("宇")});
    const FinderName& n = Named(r, c.given);
    EXPECT_EQ(HasReason(n, "连读成词"), c.heardAsWord) << c.family << c.given;
  }
  const FinderResult jiang = FindNames(Query("江", 2), CharacterLibrary{G("山"), G("宇")});
  const FinderResult lin = FindNames(Query("林", 2), CharacterLibrary{G("山"), G("宇")});
  const auto characters = [](const FinderResult& r) {
    return Named(r, "山宇").points[static_cast<size_t>(RankPart::Characters)];
  };
  EXPECT_EQ(characters(jiang), characters(lin) - 8);
}

// 人名: a pair real people bear as a given name earns by the weight of the
// evidence, unless it is the other sex's or the grandparents'; a character
// where real given names (almost) never put it costs, unless real people
// bear the pair all the same. Only two-character given names are judged.
TEST(Finder, RealGivenNamesAndThePlacesOfCharacters) {
  const struct {
    Sex sex;
    const char* given;
    int points;
    const char* reason;  // part of the reason's words; "" for none
  } cases[] = {
      {Sex::Male, "浩然", 5, "近年常给孩子起的名字"},
      {Sex::Female, "浩然", 0, ""},  // a boys' name
      {Sex::Female, "秀英", 0, ""},  // a name of the 1950s to 1970s
      {Sex::Male, "德明", 0, ""},    // likewise
      {Sex::Male, "思远", 3, "是不少人用过的名字"},
      {Sex::Male, "鸿飞", 2, "是有人用过的名字"},
      {Sex::Female, "婉仪", 1, "见于真实人名"},
      {Sex::Male, "涛浩", -5, "“涛”几乎不放在名字首字"},
      {Sex::Male, "浩晓", -5, "“晓”几乎不放在名字末字"},
      {Sex::Male, "轩浩", -3, "“轩”很少放在名字首字"},
      {Sex::Male, "涛晓", -10, "“晓”几乎不放在名字末字"},
      {Sex::Male, "涛涛", 1, "见于真实人名"},  // 涛 almost never starts a name, but real people bear this one
      {Sex::Male, "晓明", 0, ""},              // of the most borne names, undated, and 明 is used half as much now
      {Sex::Male, "建国", 0, ""},              // of the 1980s' lists, but 建 is now a grandparents' character
      {Sex::Male, "轩昂", 0, ""},              // a name word keeps the order the language gave it
      {Sex::Male, "涛", 0, ""},
      {Sex::Male, "涛浩然", 0, ""},
  };
  for (const auto& c : cases) {
    FinderQuery q = Query("林", 2);
    q.sex = c.sex;
    const std::optional<FinderName> n = RankName(q, G(c.given));
    ASSERT_TRUE(n) << c.given;
    EXPECT_EQ(n->points[static_cast<size_t>(RankPart::RealName)], c.points) << c.given;
    int reasons = 0;
    for (const RankReason& why : n->reasons) reasons += why.part == RankPart::RealName;
    if (*c.reason == 0) {
      EXPECT_EQ(reasons, 0) << c.given;
    } else {
      EXPECT_TRUE(HasReason(*n, c.reason)) << c.given;
    }
  }
}

// However fashionable, one character earns at most what a name word adds:
// two popular characters side by side do not outrank a pair that means
// something together, other things equal.
TEST(Finder, ACharacterEarnsNoMoreThanItsCeiling) {
  FinderQuery q = Query("林", 2);
  const FinderResult r = FindNames(q, CharacterLibrary{G("浩"), G("然"), G("宇"), G("轩"), G("子")});
  int characterCeiling = 0;
  for (const FinderName& n : r.names) {
    if (n.given.substr(0, 2) == n.given.substr(2, 2)) continue;  // one character's reasons twice
    for (size_t i = 0; i < 2; ++i) {
      int own = 0;
      for (const RankReason& why : n.reasons) {
        if (why.part == RankPart::Characters && U(ReasonText(why)).rfind(U(n.given.substr(2 * i, 2)) + " ", 0) == 0) {
          own += why.points;
        }
      }
      characterCeiling = std::max(characterCeiling, own);
    }
  }
  EXPECT_LE(characterCeiling, 12);
  // A name word earns its class's points on top, with its own reason.
  int word = 0;
  for (const RankReason& why : Named(r, "浩然").reasons) word += why.code == ReasonCode::WordKind ? why.points : 0;
  EXPECT_EQ(word, 2);
}

// A girl's name is made of characters girls bear: one borne about as often
// by boys (靖) takes nothing away but earns no fit, a name of none but such
// characters reads as neither a girl's nor a boy's, one borne mostly by boys
// (轩) costs, one borne almost only by boys (浩) costs more than any praise
// of its sound can make up.
TEST(Finder, SexLeanOfEachCharacter) {
  FinderQuery q = Query("林", 2);
  q.sex = Sex::Female;
  const FinderResult r = FindNames(q, CharacterLibrary{G("婷"), G("琳"), G("靖"), G("迪"), G("轩"), G("浩")});
  const struct {
    const char* given;
    int points;
    const char* reason;  // empty: none
  } cases[] = {
      {"婷琳", 4, "用字合女孩"},
      {"靖琳", 0, ""},
      {"靖迪", -4, "读来不像女孩名"},
      {"轩琳", -6, "轩 多见于男孩名"},
      {"浩琳", -12, "浩 几乎只见于男孩名"},
  };
  for (const auto& c : cases) {
    const FinderName& n = Named(r, c.given);
    EXPECT_EQ(n.points[static_cast<size_t>(RankPart::SexFit)], c.points) << c.given;
    if (*c.reason) {
      EXPECT_TRUE(HasReason(n, c.reason)) << c.given;
    }
  }
}

// Three characters read as a name only when two of them make a name word.
TEST(Finder, ThreeCharactersHoldANameWord) {
  const FinderResult r = FindNames(Query("林", 3), CharacterLibrary{G("浩"), G("然"), G("婷"), G("琳"), G("宇")});
  const struct {
    const char* given;
    bool listOfCharacters;
  } cases[] = {{"浩然婷", false}, {"婷浩然", false}, {"婷琳宇", true}, {"然浩婷", true}};
  for (const auto& c : cases) {
    EXPECT_EQ(HasReason(Named(r, c.given), "没有成词"), c.listOfCharacters) << c.given;
  }
}

// How a name sounds: readings are a name's (齐 qí, 若 ruò, not the first
// dictionary readings), neighbours that share an initial or a final lose a
// little, and a name heard as a word to avoid loses most.
TEST(Finder, SoundAndReadings) {
  const struct {
    const char* family;
    const char* library;
    const char* given;
    RankPart part;
    int points;
    const char* reasonOrPinyin;
  } cases[] = {
      {"单", "中明", "中明", RankPart::Homophone, -25, "善终"},  // shàn zhōng míng, plainly heard
      {"林", "思雨", "思雨", RankPart::Homophone, -2, "临死"},   // lín sī, lín sǐ: a faint note
      {"林", "明婷", "明婷", RankPart::Sound, -4, "叠韵"},
      {"王", "德东", "德东", RankPart::Sound, -3, "双声"},
      {"王", "宇轩", "宇轩", RankPart::Sound, 0, ""},
      {"林", "齐若", "齐若", RankPart::Homophone, 0, "lín qí ruò"},
      {"林", "晨艺", "晨艺晨", RankPart::Sound, -15, "隔字重复"},
  };
  for (const auto& c : cases) {
    CharacterLibrary library;
    const std::string chars = G(c.library);
    for (size_t i = 0; i < chars.size(); i += 2) library.push_back(chars.substr(i, 2));
    const int length = static_cast<int>(std::string(G(c.given)).size() / 2);
    const FinderResult r = FindNames(Query(c.family, length), library);
    const FinderName& n = Named(r, c.given);
    EXPECT_EQ(n.points[static_cast<size_t>(c.part)], c.points) << c.given;
    if (c.points != 0) {
      EXPECT_TRUE(HasReason(n, c.reasonOrPinyin)) << c.given;
      if (c.part == RankPart::Homophone) {
        EXPECT_TRUE(n.soundWarning) << c.given;
      }
    } else if (*c.reasonOrPinyin != 0) {
      EXPECT_EQ(U(n.pinyin), c.reasonOrPinyin) << c.given;
    }
  }
}

// A tease children know is in no list, whatever else the name has; a faint
// coincidence costs little.
TEST(Finder, TeasesAreInNoList) {
  const struct {
    const char* family;
    const char* library;
    const char* given;
    bool listed;
    int points;
  } cases[] = {
      {"杜", "子腾", "子腾", false, 0},
      {"范", "统", "统", false, 0},
      {"杨", "伟", "伟", false, 0},
      {"庞", "光", "光", false, 0},
      {"江", "诗涵", "诗涵", false, 0},
      {"吴", "欣怡", "欣怡", true, -2},
      // A full name that is the word in its own tones is heard by everyone,
      // however seldom the word is written.
      {"单", "中", "中", false, 0},
  };
  for (const auto& c : cases) {
    CharacterLibrary library;
    const std::string chars = G(c.library);
    for (size_t i = 0; i < chars.size(); i += 2) library.push_back(chars.substr(i, 2));
    const int length = static_cast<int>(std::string(G(c.given)).size() / 2);
    const FinderResult r = FindNames(Query(c.family, length), library);
    const auto it =
        std::find_if(r.names.begin(), r.names.end(), [&](const FinderName& n) { return n.given == G(c.given); });
    EXPECT_EQ(it != r.names.end(), c.listed) << c.family << c.given;
    if (it != r.names.end()) {
      EXPECT_EQ(it->points[static_cast<size_t>(RankPart::Homophone)], c.points) << c.given;
    }
  }
}

// 重名: the most given names of the recent national reports are very common
// today, whatever the 1930-2008 figures say; for their own sex only.
TEST(Finder, RecentReportNamesAreVeryCommon) {
  for (Sex sex : {Sex::Male, Sex::Female}) {
    FinderQuery q = Query("王", 2);
    q.sex = sex;
    const FinderResult r = FindNames(q, CharacterLibrary{G("沐"), G("宸")});
    const FinderName& n = Named(r, "沐宸");
    EXPECT_EQ(n.band == NameBand::VeryCommon, sex == Sex::Male) << static_cast<int>(n.band);
  }
}

// 用字: a character parents choose now and rate well earns points, one of
// the grandparents' names or a function word loses them, each with its reason.
TEST(Finder, CharacterPart) {
  const struct {
    Sex sex;
    const char* given;
    bool positive;
    const char* reason;
  } cases[] = {
      {Sex::Female, "涵", true, "越来越多"},
      // 林宇 is a very common name: that it is much used now counts once,
      // against the name, not again for the character
      {Sex::Male, "宇", true, "重名很多"},
      {Sex::Female, "凤", false, "祖辈"},  // dates the name; its common use is the name's minus
      {Sex::Female, "兮", false, "语气词"},
      {Sex::Male, "惟", false, "虚"},  // not 斯: 林斯 is heard as 临死, a tease in no list
  };
  for (const auto& c : cases) {
    FinderQuery q = Query("林", 1);
    q.sex = c.sex;
    const FinderResult r = FindNames(q, CharacterLibrary{G(c.given)});
    ASSERT_EQ(r.names.size(), 1u) << c.given;
    const int points = r.names[0].points[static_cast<size_t>(RankPart::Characters)];
    EXPECT_EQ(points > 0, c.positive) << c.given << " " << points;
    EXPECT_TRUE(HasReason(r.names[0], c.reason)) << c.given;
  }
  FinderQuery girl = Query("林", 2);
  girl.sex = Sex::Female;
  const FinderResult r = FindNames(girl, CharacterLibrary{G("凤"), G("涵")});
  EXPECT_LT(Named(r, "凤凤").points[static_cast<size_t>(RankPart::Characters)],
            Named(r, "涵涵").points[static_cast<size_t>(RankPart::Characters)] - 10);
}

// Every reason word the finder asks for is in its word file: a missing one
// shows as "?", in names of every length, sex and family shape.
TEST(Finder, EveryReasonHasItsWords) {
  for (Sex sex : {Sex::Male, Sex::Female}) {
    for (int length : {1, 2, 3}) {
      FinderQuery q = Query(length == 3 ? "欧阳" : "林", length);
      q.sex = sex;
      for (const FinderName& n : FindNames(q, Library()).names) {
        for (const RankReason& reason : n.reasons)
          ASSERT_EQ(reason.text.find('?'), std::string::npos) << U(reason.text);
      }
    }
  }
}

// A filtered search keeps exactly the names of the unfiltered one that pass,
// in the same order.
TEST(Finder, EachFilterKeepsExactlyTheNamesThatPass) {
  const FinderQuery base = Query("林", 2);
  const FinderResult all = FindNames(base, Library());
  auto has = [](const FinderName& n, const char* c) {
    const std::string g = G(c);
    return n.given.substr(0, 2) == g || n.given.substr(2, 2) == g;
  };
  auto strokes = [](const FinderName& n) {
    return LookUpStrokeCount(n.full.substr(0, 2)) + LookUpStrokeCount(n.given.substr(0, 2)) +
           LookUpStrokeCount(n.given.substr(2, 2));
  };
  const struct {
    const char* what;
    std::function<void(FinderFilters&)> set;
    std::function<bool(const FinderName&)> passes;
  } cases[] = {
      {"exclude",
       [](FinderFilters& f) {
         f.excluded = {G("明"), G("德")};
       },
       [&](const FinderName& n) { return !has(n, "明") && !has(n, "德"); }},
      {"exclude sound", [](FinderFilters& f) { f.excluded = {G("明")}, f.excludeSoundAlike = true; },
       [&](const FinderName& n) { return !has(n, "明") && !has(n, "鸣") && !has(n, "铭"); }},
      {"element 2", [](FinderFilters& f) { f.element[1] = G("水"); },
       [](const FinderName& n) { return LookUpElement(n.given.substr(2, 2)) == G("水"); }},
      {"element 1 and 2", [](FinderFilters& f) { f.element[0] = G("火"), f.element[1] = G("土"); },
       [](const FinderName& n) {
         return LookUpElement(n.given.substr(0, 2)) == G("火") && LookUpElement(n.given.substr(2, 2)) == G("土");
       }},
      {"strokes", [](FinderFilters& f) { f.minStrokes = 25, f.maxStrokes = 30; },
       [&](const FinderName& n) { return strokes(n) >= 25 && strokes(n) <= 30; }},
      {"min score", [](FinderFilters& f) { f.minScore = 99; }, [](const FinderName& n) { return n.score >= 99; }},
      {"with source", [](FinderFilters& f) { f.withSourceOnly = true; },
       [](const FinderName& n) { return !n.source.empty(); }},
      {"no sound warnings", [](FinderFilters& f) { f.hideSoundWarnings = true; },
       [](const FinderName& n) { return !n.soundWarning; }},
      {"popularity", [](FinderFilters& f) { f.mostCommon = NameBand::Common, f.rarest = NameBand::Uncommon; },
       [](const FinderName& n) { return n.band == NameBand::Common || n.band == NameBand::Uncommon; }},
      {"all at once",
       [](FinderFilters& f) {
         f.excluded = {G("婷")};
         f.minStrokes = 20;
         f.minScore = 90;
       },
       [&](const FinderName& n) { return !has(n, "婷") && strokes(n) >= 20 && n.score >= 90; }},
  };
  for (const auto& c : cases) {
    FinderQuery q = base;
    c.set(q.filters);
    const FinderResult r = FindNames(q, Library());
    std::vector<std::string> expected;
    for (const FinderName& n : all.names) {
      if (c.passes(n)) expected.push_back(U(n.given));
    }
    EXPECT_EQ(Givens(r), expected) << c.what;
    EXPECT_EQ(r.kept, expected.size()) << c.what;
    EXPECT_EQ(r.considered, all.considered) << c.what;
  }
}

TEST(Finder, FixedCharacterMustPassTheFiltersToo) {
  FinderQuery q = Query("林", 2);
  q.fixed = G("德");
  q.fixedPosition = 1;
  q.filters.excluded = {G("德")};
  EXPECT_EQ(FindNames(q, Library()).kept, 0u);
}

// How familiar a given name's characters are in boys' names.
int Familiarity(const std::string& given) {
  int sum = 0;
  for (size_t i = 0; i < given.size(); i += 2)
    sum += CharacterPopularityLevel(GbkCodeIndex(given.substr(i, 2)), true) + 1;
  return sum;
}

// Rank, then score, then familiar characters, then the given name in GBK
// order: the same list whatever the library's order, repeats or stray entries.
TEST(Finder, TiesBreakTheSameWayEveryTime) {
  const FinderQuery q = Query("林", 2);
  const FinderResult r = FindNames(q, Library());
  for (size_t i = 1; i < r.names.size(); ++i) {
    const FinderName& a = r.names[i - 1];
    const FinderName& b = r.names[i];
    const auto key = [](const FinderName& n) { return std::make_tuple(n.rank, n.score, Familiarity(n.given)); };
    const bool ordered = key(a) > key(b) || (key(a) == key(b) && a.given < b.given);
    ASSERT_TRUE(ordered) << U(a.full) << " before " << U(b.full);
  }
  CharacterLibrary shuffled = Library();
  shuffled.push_back(G("明"));
  shuffled.push_back("");
  shuffled.push_back("ab");
  shuffled.push_back(G("明德"));
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  EXPECT_EQ(Givens(FindNames(q, shuffled)), Givens(r));

  FinderQuery top5 = q;
  top5.top = 5;
  const std::vector<std::string> all = Givens(r);
  EXPECT_EQ(Givens(FindNames(top5, Library())), std::vector<std::string>(all.begin(), all.begin() + 5));
}

// The bounded three-character search finds the same best names as looking
// at every one of them, and the budget stops it early.
TEST(Finder, ThreeCharacterSearchKeepsTheTrueBest) {
  FinderQuery everything = Query("林", 3);
  const FinderResult all = FindNames(everything, Library());
  ASSERT_EQ(all.names.size(), 12u * 12u * 12u);
  EXPECT_FALSE(all.bounded);
  for (size_t top : {1u, 20u, 200u}) {
    FinderQuery q = everything;
    q.top = top;
    const FinderResult r = FindNames(q, Library());
    const std::vector<std::string> expected = Givens(all);
    EXPECT_EQ(Givens(r), std::vector<std::string>(expected.begin(), expected.begin() + static_cast<long>(top)));
    EXPECT_LE(r.considered, all.considered);
  }
  FinderQuery tight = everything;
  tight.top = 10;
  tight.budget = 100;
  const FinderResult r = FindNames(tight, Library());
  EXPECT_TRUE(r.bounded);
  EXPECT_LE(r.considered, 100u + 12u);
  EXPECT_EQ(r.names.size(), 10u);
}

// A limit per character takes the best names in order and passes over each
// one that would make more listed names hold a character, in whichever
// place, than the limit allows (two among the first kHeadNames); a doubled
// character counts twice; the fixed character is exempt.
TEST(Finder, LimitPerCharacterSpreadsTheListOverCharacters) {
  const auto greedy = [](const std::vector<std::string>& best, int limit, size_t top, int exempt) {
    std::map<std::string, int> used;
    std::vector<std::string> list;
    for (const std::string& given : best) {
      if (list.size() == top) break;
      const int most = list.size() < kHeadNames ? std::min(limit, kHeadPerCharacter) : limit;
      std::map<std::string, int> here;
      // Every character of the small library is three UTF-8 bytes.
      for (size_t p = 0; p * 3 < given.size(); ++p) {
        if (static_cast<int>(p) + 1 != exempt) ++here[given.substr(p * 3, 3)];
      }
      if (std::any_of(here.begin(), here.end(), [&](const auto& k) { return used[k.first] + k.second > most; })) {
        continue;
      }
      for (const auto& [character, count] : here) used[character] += count;
      list.push_back(given);
    }
    return list;
  };
  struct Case {
    int length;
    const char* fixed;
    int fixedPosition;
    int limit;
    size_t top;
  };
  const Case cases[] = {
      {1, "", 0, 1, kAll}, {2, "", 0, 1, kAll}, {2, "", 0, 2, 10},     {2, "", 0, 3, kAll},
      {3, "", 0, 2, 30},   {3, "", 0, 1, kAll}, {2, "德", 2, 1, kAll}, {3, "文", 1, 2, 20},
  };
  for (const Case& c : cases) {
    FinderQuery q = Query("林", c.length);
    q.fixed = *c.fixed ? G(c.fixed) : "";
    q.fixedPosition = c.fixedPosition;
    const std::vector<std::string> best = Givens(FindNames(q, Library()));
    q.top = c.top;
    q.perCharacter = c.limit;
    const FinderResult r = FindNames(q, Library());
    EXPECT_EQ(Givens(r), greedy(best, c.limit, c.top, c.fixedPosition))
        << c.length << " " << c.fixed << " limit " << c.limit << " top " << c.top;
    EXPECT_FALSE(r.names.empty());
  }
  FinderQuery bad = Query("林", 2);
  bad.perCharacter = -1;
  EXPECT_FALSE(CheckFinderQuery(bad).empty());
}

// One written form stands for a sound: the better-ranked, unless a form not
// far below is one parents know (a recent report's name; the best report
// rank among several); the listed name then says which form it stands in for.
TEST(Finder, AFamiliarWrittenFormStandsForItsSound) {
  const struct {
    Sex sex;
    const char* library;
    const char* listed;   // the form listed for the sound
    const char* passed;   // the other form its note names
    const char* because;  // and a word of why
  } cases[] = {
      {Sex::Female, "梓含涵", "梓涵", "梓含", "2021 年女孩名第 5"},
      // 沐晨 ranks best of the three, 沐宸 is 2021's first and 沐辰 its third
      {Sex::Male, "沐晨宸辰", "沐宸", "沐晨", "2021 年男孩名第 1"},
  };
  for (const auto& c : cases) {
    FinderQuery q = Query("王", 2);
    q.sex = c.sex;
    q.birth = {2024, 3, 10, 9};
    q.fixed = G(std::string(c.library).substr(0, 3).c_str());
    q.fixedPosition = 1;
    q.oneNamePerSound = true;
    CharacterLibrary library;
    for (size_t i = 0; i < std::string(c.library).size(); i += 3)
      library.push_back(G(std::string(c.library).substr(i, 3).c_str()));
    const FinderResult r = FindNames(q, library);
    ExpectNoTwoSoundAlike(r);
    const auto it =
        std::find_if(r.names.begin(), r.names.end(), [](const FinderName& n) { return !n.soundForm.empty(); });
    ASSERT_NE(it, r.names.end()) << c.listed;
    EXPECT_EQ(U(it->given), c.listed);
    EXPECT_NE(U(it->soundForm).find(std::string("“") + c.passed + "”"), std::string::npos) << U(it->soundForm);
    EXPECT_NE(U(it->soundForm).find(c.because), std::string::npos) << U(it->soundForm);
    // The better-ranked form does ranks above the listed one: that is why it is named.
    const std::optional<FinderName> passed = RankName(q, G(c.passed));
    ASSERT_TRUE(passed.has_value());
    EXPECT_GT(passed->rank, it->rank);
    // The forms are weighed from the library, not from the search's pool:
    // a short list is the start of the long one.
    const std::vector<std::string> all = Givens(r);
    for (size_t top = 1; top < all.size(); ++top) {
      FinderQuery shorter = q;
      shorter.top = top;
      const std::vector<std::string> first = Givens(FindNames(shorter, library));
      EXPECT_EQ(first, std::vector<std::string>(all.begin(), all.begin() + static_cast<ptrdiff_t>(top)))
          << "top " << top;
    }
    // Every written form is listed when sounds may repeat, without a note.
    q.oneNamePerSound = false;
    for (const FinderName& n : FindNames(q, library).names) EXPECT_TRUE(n.soundForm.empty()) << U(n.given);
  }
}

TEST(Finder, CancelledSearchStopsWithoutNames) {
  const std::atomic<bool> cancel{true};
  for (int length : {2, 3}) {
    const FinderResult r = FindNames(Query("林", length), Library(), &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.names.empty());
  }
}

// A library big enough that the search is still scanning when cancelled.
CharacterLibrary BigLibrary() {
  CharacterLibrary library;
  for (int lead = 0xB0; lead <= 0xB6; ++lead) {
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      library.push_back(std::string{static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return library;
}

TEST(FinderSearch, CancelStopsTheWorker) {
  FinderQuery q = Query("林", 2);
  FinderSearch search(q, BigLibrary());
  search.Cancel();
  search.Wait();
  EXPECT_EQ(search.CurrentProgress().status, FinderSearch::Status::Cancelled);
  EXPECT_TRUE(search.TakeReady().empty());
}

TEST(FinderSearch, DestroyingARunningSearchIsSafe) { FinderSearch search(Query("林", 2), BigLibrary()); }

TEST(FinderSearch, StreamsTheSameNamesBestFirstInBatches) {
  FinderQuery q = Query("林", 2);
  q.top = 120;
  std::atomic<int> calls{0};
  FinderSearch search(q, Library(), [&calls] { ++calls; });
  search.Wait();
  const FinderSearch::Progress p = search.CurrentProgress();
  EXPECT_EQ(p.status, FinderSearch::Status::Done);
  EXPECT_EQ(p.considered, 144u);
  EXPECT_EQ(p.handedOut, 120u);
  const std::vector<FinderName> names = search.TakeReady();
  FinderResult streamed;
  streamed.names = names;
  EXPECT_EQ(Givens(streamed), Givens(FindNames(q, Library())));
  EXPECT_GE(calls.load(), 3);  // 50, then 70, then the end
}

TEST(FinderSearch, ReportsAMissingLibraryAndABadQuery) {
  LibrarySettings nowhere;
  nowhere.directory = "/nonexistent/velmora";
  FinderSearch missing(Query("林", 2), nowhere);
  missing.Wait();
  EXPECT_EQ(missing.CurrentProgress().status, FinderSearch::Status::LibraryMissing);

  FinderSearch bad(Query("林", 4), Library());
  bad.Wait();
  EXPECT_EQ(bad.CurrentProgress().status, FinderSearch::Status::BadQuery);
  EXPECT_FALSE(bad.CurrentProgress().message.empty());
}

TEST(Finder, RefusesQueriesItCannotSearch) {
  const struct {
    const char* what;
    std::function<void(FinderQuery&)> set;
  } cases[] = {
      {"empty family", [](FinderQuery& q) { q.family.clear(); }},
      {"three-character family", [](FinderQuery& q) { q.family = G("欧阳修"); }},
      {"ASCII family", [](FinderQuery& q) { q.family = "ab"; }},
      {"length 0", [](FinderQuery& q) { q.length = 0; }},
      {"length 4", [](FinderQuery& q) { q.length = 4; }},
      {"fixed with length 1", [](FinderQuery& q) { q.length = 1, q.fixed = G("德"), q.fixedPosition = 1; }},
      {"fixed position beyond", [](FinderQuery& q) { q.fixed = G("德"), q.fixedPosition = 3; }},
      {"two fixed characters", [](FinderQuery& q) { q.fixed = G("德华"), q.fixedPosition = 1; }},
      {"position without fixed", [](FinderQuery& q) { q.fixedPosition = 1; }},
      {"element word", [](FinderQuery& q) { q.filters.element[0] = G("木头"); }},
      {"element beyond length", [](FinderQuery& q) { q.filters.element[2] = G("木"); }},
      {"stroke range reversed", [](FinderQuery& q) { q.filters.minStrokes = 40, q.filters.maxStrokes = 20; }},
      {"bands reversed",
       [](FinderQuery& q) { q.filters.mostCommon = NameBand::Rare, q.filters.rarest = NameBand::Common; }},
      {"excluded ASCII", [](FinderQuery& q) { q.filters.excluded = {"a"}; }},
      {"top 0", [](FinderQuery& q) { q.top = 0; }},
      {"source with three characters", [](FinderQuery& q) { q.length = 3, q.filters.withSourceOnly = true; }},
      {"source with one character", [](FinderQuery& q) { q.length = 1, q.filters.withSourceOnly = true; }},
  };
  for (const auto& c : cases) {
    FinderQuery q = Query("林", 2);
    c.set(q);
    EXPECT_FALSE(CheckFinderQuery(q).empty()) << c.what;
    EXPECT_TRUE(FindNames(q, Library()).names.empty()) << c.what;
  }
  EXPECT_EQ(CheckFinderQuery(Query("欧阳", 3)), "");
}

// The hand-written lists: every line has the form the finder reads, and the
// finder applies every entry (a line it skipped would drop silently).
TEST(FinderData, EveryListedPenaltyIsApplied) {
  const NameFacts facts(true);
  for (const char* file : {"function_characters.txt", "unfit_words.txt"}) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/finder/data/" + file);
    ASSERT_TRUE(in) << file;
    std::set<std::string> seen;
    std::string line;
    size_t entries = 0;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      ++entries;
      const size_t tab1 = line.find('\t');
      const size_t tab2 = line.find('\t', tab1 + 1);
      ASSERT_NE(tab2, std::string::npos) << file << ": " << line;
      const std::string text = line.substr(0, tab1);
      const int points = std::stoi(line.substr(tab1 + 1, tab2 - tab1 - 1));
      const std::string why = line.substr(tab2 + 1);
      EXPECT_TRUE(seen.insert(text).second) << file << ": " << text << " twice";
      EXPECT_LT(points, 0) << file << ": " << line;
      EXPECT_GE(points, -20) << file << ": " << line;
      EXPECT_FALSE(why.empty()) << file << ": " << line;
      EXPECT_EQ(U(G(why.c_str())), why) << file << ": not all GBK: " << line;
      const std::string gbk = G(text.c_str());
      if (std::string(file) == "function_characters.txt") {
        ASSERT_EQ(gbk.size(), 2u) << line;
        const CharacterFacts c = facts.Character(gbk);
        EXPECT_EQ(c.functionPoints, points) << line;
        EXPECT_EQ(U(c.functionWhy), why) << line;
      } else {
        ASSERT_EQ(gbk.size(), 4u) << line;
        // The three-character search bounds a name without a name word by
        // that name's cost (-6); a hand-judged pair must cost at least as much.
        EXPECT_LE(points, -6) << line;
        EXPECT_TRUE(facts.Character(gbk.substr(0, 2)).startsUnfitWord) << line;
        const UnfitWord unfit = facts.Unfit(GbkCodeIndex(gbk.substr(0, 2)), GbkCodeIndex(gbk.substr(2, 2)));
        EXPECT_EQ(unfit.points, points) << line;
        ASSERT_NE(unfit.why, nullptr) << line;
        EXPECT_EQ(U(*unfit.why), why) << line;
      }
    }
    EXPECT_GT(entries, 5u) << file;
  }
  EXPECT_EQ(facts.Unfit(GbkCodeIndex(G("朝")), GbkCodeIndex(G("圣"))).points, 0);
}

}  // namespace
}  // namespace velmora
