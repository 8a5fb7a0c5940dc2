#include "knowledge/sound_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

struct Name {
  std::vector<Syllable> full;
  size_t familyCount = 0;
};

Name Read(const char* family, const char* given) {
  Name name;
  name.full = FamilyNameSyllables(G(family));
  name.familyCount = name.full.size();
  const std::string g = G(given);
  for (size_t i = 0; i + 1 < g.size(); i += 2) name.full.push_back(GivenCharacterSyllable(g.substr(i, 2)));
  return name;
}

std::vector<SyllableCode> Codes(const Name& name) {
  std::vector<SyllableCode> codes;
  for (const Syllable& s : name.full) codes.push_back(CodeOf(s));
  return codes;
}

uint32_t BitOf(const std::string& kind) {
  if (kind == "all_level") return kSoundAllLevel;
  if (kind == "all_oblique") return kSoundAllOblique;
  if (kind == "three_equal_tones") return kSoundThreeEqual;
  if (kind == "same_initial") return kSoundSameInitial;
  if (kind == "same_final") return kSoundSameFinal;
  if (kind == "repeated_syllable") return kSoundRepeated;
  if (kind == "echoes_family") return kSoundEchoesFamily;
  ADD_FAILURE() << "unknown kind " << kind;
  return 0;
}

TEST(CheckNameSound, WarnsAboutTheToneAndTheNeighbours) {
  struct Case {
    const char* family;
    const char* given;
    const char* pattern;
    std::multiset<std::string> kinds;
  };
  const std::vector<Case> cases = {
      {"林", "小明", "平仄平", {}},
      {"张", "振中", "平仄平", {"same_initial", "same_initial"}},
      {"张", "先生", "平平平", {"three_equal_tones"}},  // not also all_level
      {"黄", "光", "平平", {"same_final"}},
      {"李", "美丽", "仄仄仄", {"all_oblique"}},
      {"陈", "晨", "平平", {"echoes_family"}},
      {"王", "婷婷", "平平平", {"repeated_syllable", "three_equal_tones"}},
      {"刘", "秀", "平仄", {"same_final"}},
      // The i of si is another vowel than the i of li or of shi; shi and ri share theirs.
      {"李", "思", "仄平", {}},
      {"纪", "智", "仄仄", {}},
      {"池", "子", "平仄", {}},
      {"史", "丽", "仄仄", {}},
      {"施", "日", "平仄", {"same_final"}},
      {"司", "子", "平仄", {"same_final"}},
      // The family name itself is not judged: ōu and yáng are not compared,
      // but the whole name is for the tones.
      {"欧阳", "修", "平平平", {"all_level"}},
      {"单", "善", "仄仄", {"echoes_family"}},  // shàn shàn, read as a family name
      // A character without a reading stops nothing else and judges nothing.
      {"林", "，明", "平？平", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + c.given);
    const Name name = Read(c.family, c.given);
    EXPECT_EQ(U(TonePattern(name.full)), c.pattern);
    std::multiset<std::string> kinds;
    uint32_t bits = 0;
    for (const SoundWarning& w : CheckNameSound(name.full, name.familyCount)) {
      kinds.insert(w.kind);
      bits |= BitOf(w.kind);
      EXPECT_FALSE(w.reason.empty());
    }
    EXPECT_EQ(kinds, c.kinds);
    const std::vector<SyllableCode> codes = Codes(name);
    EXPECT_EQ(CheckNameSoundCodes(codes.data(), codes.size(), name.familyCount), bits);
  }
}

TEST(CheckNameSound, ReasonsNameTheSyllables) {
  const Name name = Read("张", "振");
  const std::vector<SoundWarning> warnings = CheckNameSound(name.full, name.familyCount);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(U(warnings[0].reason), "zhāng、zhèn声母相同（双声），连读拗口");
}

TEST(FindHomophones, HearsTheWordsToAvoidAsStronglyAsPeopleDo) {
  struct Case {
    const char* family;
    const char* given;
    const char* soundsLike;  // strongest hit; empty for none
    HomophoneMatch match;
    SoundAlikeLevel level;
  };
  using M = HomophoneMatch;
  using L = SoundAlikeLevel;
  const std::vector<Case> cases = {
      // Teases children know: out of every list, in other tones too.
      {"杜", "子腾", "肚子疼", M::Toneless, L::Tease},  // 肚子 dù zi: a neutral tone is another tone
      {"史", "珍香", "屎真香", M::Toned, L::Tease},
      {"范", "统", "饭桶", M::Toned, L::Tease},
      {"杨", "伟", "阳痿", M::Toned, L::Tease},
      {"庞", "光", "膀胱", M::Toned, L::Tease},
      {"毕", "云涛", "避孕套", M::Toneless, L::Tease},
      {"梅", "良心", "没良心", M::Toned, L::Tease},
      {"贾", "正经", "假正经", M::Toned, L::Tease},
      {"江", "诗涵", "僵尸", M::Toned, L::Tease},
      {"沈", "京兵", "神经病", M::Toneless, L::Tease},
      {"朱", "逸群", "猪一群", M::Toned, L::Tease},
      // 吴 before a good word is the tease: 无颜.
      {"吴", "妍姿", "无颜", M::Toned, L::Tease},
      // An insult the family name starts, in the same tones.
      {"吴", "德", "无德", M::Toned, L::Tease},
      // Inside the given name, or in other tones, a word weighs less.
      {"王", "梧田", "无田", M::Toned, L::Note},
      // Faint coincidences: a note, no more.
      {"吴", "欣怡", "无心", M::Toned, L::Note},
      {"李", "一鸣", "离异", M::Toneless, L::Note},
      {"谭", "雨桐", "痰盂", M::Toneless, L::Note},
      // People: a namesake of the most famous is worth a word, in any
      // tones; a name that only begins with a person's name is a note.
      {"李", "思", "李斯", M::Toned, L::Mild},
      {"张", "菲", "张飞", M::Toned, L::Mild},
      {"王", "张飞", "张飞", M::Toned, L::Mild},
      {"欧阳", "休", "欧阳修", M::Toned, L::Note},
      {"张", "扬雄", "扬雄", M::Toned, L::Note},
      {"向", "宇轩", "项羽", M::Toned, L::Note},
      {"郭", "静怡", "郭靖", M::Toned, L::Note},
      {"李", "思雨", "李斯", M::Toned, L::Note},
      // Harsh words are heard in other tones; how many tones are off and
      // where the word lies set how strongly.
      {"牛", "碧", "牛逼", M::Toneless, L::Tease},   // swearing, one tone off
      {"关", "彩", "棺材", M::Toneless, L::Tease},   // deathly, one tone off, the whole name
      {"管", "彩", "棺材", M::Toneless, L::Mild},    // every tone off
      {"林", "斯", "临死", M::Toneless, L::Tease},   // a common dictionary word, one tone off
      {"林", "惟", "临危", M::Toneless, L::Mild},    // a rarer one needs its own tones
      {"朴", "畅", "嫖娼", M::Toneless, L::Tease},   // but not a bodily one, however seldom written
      {"关", "才明", "棺材", M::Toned, L::Strong},   // the family name starts it
      {"王", "关才", "棺材", M::Toned, L::Strong},   // the whole given name
      {"董", "思齐", "冻死", M::Toneless, L::Note},  // every tone off (死期 too): faint
      // Villains and laughing-stocks are teases in any tones; a name that
      // begins with one is plainly heard.
      {"赵", "高", "赵高", M::Toned, L::Tease},
      {"董", "倬", "董卓", M::Toneless, L::Tease},
      {"范", "瑾", "范进", M::Toneless, L::Tease},
      {"赵", "高峰", "赵高", M::Toned, L::Strong},
      {"林", "小明", "", M::None, L::None},
      {"王", "张飞扬", "", M::None, L::None},
      {"欧阳", "秀", "", M::None, L::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + c.given);
    const Name name = Read(c.family, c.given);
    const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount);
    const std::vector<SyllableCode> codes = Codes(name);
    HomophoneMatch fast = HomophoneMatch::None;
    int strength = 0;
    const int index = FindHomophoneCode(codes.data(), codes.size(), name.familyCount, &fast, &strength);
    if (*c.soundsLike == '\0') {
      EXPECT_TRUE(hits.empty()) << U(hits.front().soundsLike);
      EXPECT_EQ(index, -1);
      continue;
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(U(hits.front().soundsLike), c.soundsLike);
    EXPECT_EQ(hits.front().match, c.match);
    EXPECT_EQ(hits.front().level, c.level) << hits.front().strength;
    EXPECT_EQ(hits.front().toned, c.match == HomophoneMatch::Toned);
    ASSERT_GE(index, 0);
    EXPECT_EQ(fast, c.match);
    EXPECT_EQ(strength, hits.front().strength);
    EXPECT_EQ(SoundAlikeLevelOf(strength), c.level);
    EXPECT_EQ(HomophoneList()[static_cast<size_t>(index)].word, hits.front().soundsLike);
  }
}

// One kind of word a row, each as the whole given name after 王 in its own
// tones, one tone off and every tone off: the words a dictionary names only
// by an English sense of sex or excretion, however seldom written; names for
// a person with a defect (said with a neutral 子 or 巴, which a name never
// has: one tone off at best); the short form of a 子 phrase. The plain word
// for such a person (聋人) is no insult.
TEST(FindHomophones, WeighsEachKindOfWordByItsTones) {
  struct Case {
    const char* given;
    const char* soundsLike;
    const char* category;
    HomophoneMatch match;
    SoundAlikeLevel level;
  };
  using M = HomophoneMatch;
  using L = SoundAlikeLevel;
  const Case cases[] = {
      {"阳具", "阳具", "body", M::Toned, L::Strong},  // the sex organs
      {"扬菊", "阳具", "body", M::Toneless, L::Strong},
      {"养驹", "阳具", "body", M::Toneless, L::Note},
      {"勃起", "勃起", "body", M::Toned, L::Strong},  // sexual function
      {"博琦", "勃起", "body", M::Toneless, L::Strong},
      {"尿液", "尿液", "body", M::Toned, L::Strong},       // excretion
      {"瞎子", "瞎子", "insult", M::Toneless, L::Strong},  // a person named by a defect
      {"龙紫", "聋子", "insult", M::Toneless, L::Strong},
      {"驼紫", "驼子", "insult", M::Toneless, L::Strong},  // from the dictionary's "hunchback"
      {"夏子", "瞎子", "insult", M::Toneless, L::Note},
      {"聋人", "", "", M::None, L::None},
      {"书呆", "书呆", "insult", M::Toned, L::Tease},  // 书呆子 without its 子
      {"舒岱", "书呆", "insult", M::Toneless, L::Strong},
      {"表紫", "婊子", "vulgar", M::Toneless, L::Tease},
      {"冠彩", "棺材", "death", M::Toneless, L::Strong},
      {"逸煜", "抑郁", "illness", M::Toned, L::Strong},  // a low mood, from the dictionary's "depressed"
      {"黎毅", "离异", "unlucky", M::Toned, L::Note},
      {"绿帽", "绿帽", "slang", M::Toned, L::Strong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const Name name = Read("王", c.given);
    const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount);
    if (*c.soundsLike == '\0') {
      EXPECT_TRUE(hits.empty()) << U(hits.front().soundsLike);
      continue;
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(U(hits.front().soundsLike), c.soundsLike);
    EXPECT_EQ(hits.front().category, c.category);
    EXPECT_EQ(hits.front().match, c.match);
    EXPECT_EQ(hits.front().level, c.level) << hits.front().strength;
  }
}

// A name heard as a plain word of every day is a comic coincidence: a note,
// or heard when one listens for a word everyone says many times a day in
// its own tones; never more, and never in other tones. A name whose own
// characters are the word is that word, not heard as it.
TEST(FindHomophones, PlainWordsOfEveryDayAreASmileNotAWound) {
  using L = SoundAlikeLevel;
  const struct {
    const char* family;
    const char* given;
    const char* soundsLike;  // empty: no word of every day heard
    L level;
  } cases[] = {
      {"王", "宫玉", "公寓", L::Note},  // the given name is the word, a common one
      {"龚", "裕涵", "公寓", L::Note},  // the family name starts it: heard first
      {"王", "慧懿", "会议", L::Mild},  // a word said many times a day, in its tones
      {"王", "畅通", "", L::None},      // the characters are the word itself
      {"王", "常彤", "", L::None},      // chang2 tong2: every tone off 畅通
      {"王", "依芙", "衣服", L::Note},  // yī fú against yī fu, one tone off: only a note
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.family) + c.given);
    const Name name = Read(c.family, c.given);
    std::vector<std::string> characters;
    const std::string written = G(c.family) + G(c.given);
    for (size_t i = 0; i + 1 < written.size(); i += 2) characters.push_back(written.substr(i, 2));
    const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount, characters);
    const auto everyday =
        std::find_if(hits.begin(), hits.end(), [](const HomophoneHit& h) { return h.category == "everyday"; });
    for (const HomophoneHit& h : hits) {
      if (h.category == "everyday") {
        EXPECT_LE(h.level, L::Mild) << U(h.soundsLike);
      }
    }
    if (*c.soundsLike == '\0') {
      EXPECT_EQ(everyday, hits.end()) << U(everyday->soundsLike);
      continue;
    }
    ASSERT_NE(everyday, hits.end());
    EXPECT_EQ(U(everyday->soundsLike), c.soundsLike);
    EXPECT_EQ(everyday->level, c.level) << everyday->strength;
    EXPECT_NE(U(everyday->reason).find(std::string("听起来像日常词“") + c.soundsLike + "”"), std::string::npos)
        << U(everyday->reason);
    EXPECT_NE(U(everyday->reason).find("有点滑稽"), std::string::npos) << U(everyday->reason);
    const auto entry = std::find_if(HomophoneList().begin(), HomophoneList().end(),
                                    [&](const HomophoneEntry& e) { return e.word == everyday->soundsLike; });
    ASSERT_NE(entry, HomophoneList().end());
    EXPECT_EQ(U(HomophoneShortText(*entry)), std::string("日常词“") + c.soundsLike + "”");
  }
}

// The fast form agrees, given the characters: 王畅通 is the word 畅通, not
// heard as it; told only the syllables, it cannot know and hears the word.
TEST(FindHomophoneCode, ANameThatWritesTheEverydayWordIsThatWord) {
  const Name name = Read("王", "畅通");
  const std::vector<SyllableCode> codes = Codes(name);
  const std::string written = G("王畅通");
  std::vector<int> characters;
  for (size_t i = 0; i + 1 < written.size(); i += 2) characters.push_back(GbkCodeIndex(written.substr(i, 2)));
  const auto everyday = [](int id) {
    return id >= 0 && HomophoneList()[static_cast<size_t>(id)].category == "everyday";
  };
  EXPECT_FALSE(
      everyday(FindHomophoneCode(codes.data(), codes.size(), name.familyCount, nullptr, nullptr, characters.data())));
  EXPECT_TRUE(everyday(FindHomophoneCode(codes.data(), codes.size(), name.familyCount)));
}

TEST(FindHomophones, TheReasonSaysWhichSyllablesWhichWordAndWhy) {
  const Name name = Read("杨", "伟");
  const std::vector<std::string> characters = {G("杨"), G("伟")};
  const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount, characters);
  ASSERT_FALSE(hits.empty());
  const std::string reason = U(hits.front().reason);
  EXPECT_NE(reason.find("杨伟读作 yáng wěi"), std::string::npos) << reason;
  EXPECT_NE(reason.find("姓氏打头"), std::string::npos) << reason;
  EXPECT_NE(reason.find("不宜用"), std::string::npos) << reason;
  EXPECT_EQ(U(hits.front().soundsLike), "阳痿");
}

TEST(FindHomophones, SkipsRunsInsideTheFamilyName) {
  // 狗屎 heard in the first two syllables: a word when they are chosen, the
  // family name's own business when they are the family name.
  const Name name = Read("狗", "屎");
  EXPECT_FALSE(FindHomophones(name.full, 0).empty());
  EXPECT_TRUE(FindHomophones(name.full, 2).empty());
  const std::vector<SyllableCode> codes = Codes(name);
  EXPECT_EQ(FindHomophoneCode(codes.data(), codes.size(), 2), -1);
}

TEST(HomophoneList, EveryLineIsUsable) {
  // A line the loader could not read would silently match nothing.
  std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/knowledge/data/sound_words.txt");
  ASSERT_TRUE(file.good());
  size_t lines = 0;
  for (std::string line; std::getline(file, line);) lines += !line.empty() && line[0] != '#';
  size_t listed = 0;
  std::set<std::string> categories;
  for (const HomophoneEntry& e : HomophoneList()) {
    listed += !e.wholeName;
    categories.insert(e.category);
    EXPECT_GE(e.weight, 0);
    EXPECT_LE(e.weight, 4);
  }
  EXPECT_EQ(listed, lines);
  EXPECT_GE(lines, 1000u);
  EXPECT_EQ(categories, (std::set<std::string>{"body", "comic", "death", "everyday", "figure", "illness", "insult",
                                               "lack", "slang", "teasing", "unlucky", "villain", "vulgar"}));
}

// One word heard ever more faintly: the strength never grows as the tones
// drift apart or the word moves from the whole name into the given name.
TEST(FindHomophones, StrengthFallsAsTheMatchAndThePlaceWeaken) {
  struct Case {
    const char* family;
    const char* given;
  };
  const std::vector<std::vector<Case>> chains = {
      {{"关", "才"}, {"关", "彩"}, {"管", "彩"}},                        // 棺材: tones agree, one off, every one off
      {{"关", "才"}, {"关", "才明"}, {"王", "关才"}, {"王", "关才明"}},  // whole name, family first, given name, inside
      {{"牛", "逼"}, {"牛", "碧"}, {"扭", "碧"}},                        // 牛逼
      {{"赵", "高"}, {"赵", "镐"}, {"赵", "高峰"}},                      // 赵高
  };
  for (const std::vector<Case>& chain : chains) {
    int last = 101;
    std::string lastName;
    for (const Case& c : chain) {
      const Name name = Read(c.family, c.given);
      const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount);
      const int strength = hits.empty() ? 0 : hits.front().strength;
      EXPECT_LE(strength, last) << c.family << c.given << " after " << lastName;
      EXPECT_GT(strength, 0) << c.family << c.given;
      last = strength;
      lastName = std::string(c.family) + c.given;
    }
  }
}

// Every word of the hand-written slang list reaches the table with the
// category its kind stands for: a stale table or a kind the generator does
// not know would drop words silently.
TEST(HomophoneList, HoldsEverySlangWordUnderItsKind) {
  std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tools/sound/slang_words.txt");
  ASSERT_TRUE(file.good());
  const std::map<std::string, std::string> categoryOf = {
      {"rude", "vulgar"}, {"bodily", "body"}, {"deathly", "death"}, {"mocking", "insult"}};
  std::map<std::string, std::string> listed;
  for (const HomophoneEntry& e : HomophoneList()) listed.emplace(U(e.word), e.category);
  size_t words = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(line);
    const size_t tab1 = line.find('\t');
    const size_t tab2 = line.find('\t', tab1 + 1);
    const size_t tab3 = line.find('\t', tab2 + 1);
    ASSERT_NE(tab3, std::string::npos);
    ASSERT_EQ(line.find('\t', tab3 + 1), std::string::npos);
    const std::string word = line.substr(0, tab1);
    const std::string kind = line.substr(tab2 + 1, tab3 - tab2 - 1);
    ASSERT_TRUE(categoryOf.count(kind)) << kind;
    ASSERT_TRUE(listed.count(word)) << word;
    EXPECT_EQ(listed[word], categoryOf.at(kind)) << word;
    EXPECT_GT(line.size(), tab3 + 1) << "no reason";
    ++words;
  }
  EXPECT_GE(words, 40u);
}

// Lists of names written down before the check judged them: nearly every
// tease must leave the lists, nearly no good name may carry more than a
// note. tease_names.tsv came before the graded check; the dated list after
// it, before the harshness of a word counted.
TEST(FindHomophones, TeasesChildrenKnowAndGoodNames) {
  struct List {
    const char* path;
    int missesAllowed;
  };
  for (const List& list : {List{"tools/sound/tease_names.tsv", 2}, List{"tools/sound/own_names_2026-12-14.tsv", 4}}) {
    SCOPED_TRACE(list.path);
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/" + list.path);
    ASSERT_TRUE(file.good());
    int teases = 0, teasesOut = 0, good = 0, goodAboveNote = 0;
    std::map<SoundAlikeLevel, int> teaseLevels;
    for (std::string line; std::getline(file, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> f;
      for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        f.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
      }
      ASSERT_GE(f.size(), 3u) << line;
      const Name name = Read(f[1].c_str(), f[2].c_str());
      const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount);
      const SoundAlikeLevel level = hits.empty() ? SoundAlikeLevel::None : hits.front().level;
      const std::string heard = hits.empty() ? "-" : U(hits.front().soundsLike);
      std::printf("%s %s%s: %s %d\n", f[0].c_str(), f[1].c_str(), f[2].c_str(), heard.c_str(),
                  hits.empty() ? 0 : hits.front().strength);
      if (f[0] == "tease") {
        ++teases;
        ++teaseLevels[level];
        teasesOut += level == SoundAlikeLevel::Tease;
      } else {
        ++good;
        goodAboveNote += level > SoundAlikeLevel::Note;
      }
    }
    std::printf(
        "%s: teases: %d of %d leave the lists (strong %d, mild %d, note %d, none %d); good names above a "
        "note: %d of %d\n",
        list.path, teasesOut, teases, teaseLevels[SoundAlikeLevel::Strong], teaseLevels[SoundAlikeLevel::Mild],
        teaseLevels[SoundAlikeLevel::Note], teaseLevels[SoundAlikeLevel::None], goodAboveNote, good);
    EXPECT_GE(teases, 30);
    EXPECT_GE(good, 30);
    EXPECT_GE(teasesOut, teases - list.missesAllowed);
    EXPECT_LE(goodAboveNote, 1);
  }
}

}  // namespace
}  // namespace velmora
