#include "knowledge/sound_checks.h"

#include <gtest/gtest.h>

#include <fstream>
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

TEST(FindHomophones, HearsTheWordsToAvoid) {
  struct Case {
    const char* family;
    const char* given;
    const char* soundsLike;  // strongest hit; empty for none
    HomophoneMatch match;
  };
  const std::vector<Case> cases = {
      {"杜", "子腾", "肚子疼", HomophoneMatch::Toned},
      {"史", "珍香", "屎真香", HomophoneMatch::Toned},
      {"范", "统", "饭桶", HomophoneMatch::Toned},
      {"陈", "淑肃", "叔叔", HomophoneMatch::Accent},
      {"王", "梧田", "无田", HomophoneMatch::Toned},
      {"吴", "德", "无德", HomophoneMatch::Toned},
      {"沈", "京兵", "神经病", HomophoneMatch::Toneless},
      {"朱", "逸群", "猪一群", HomophoneMatch::Toned},
      {"张", "菲", "张飞", HomophoneMatch::Toned},
      {"欧阳", "休", "欧阳修", HomophoneMatch::Toned},
      {"林", "小明", "", HomophoneMatch::None},
      {"李", "思雨", "", HomophoneMatch::None},
      // A person's name counts from the start of the name or as the whole
      // given name, and only when the tones agree too (ōu yáng xiù is not xiū).
      {"王", "张飞", "张飞", HomophoneMatch::Toned},
      {"张", "扬雄", "扬雄", HomophoneMatch::Toned},
      {"王", "张飞扬", "", HomophoneMatch::None},
      {"欧阳", "秀", "", HomophoneMatch::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + c.given);
    const Name name = Read(c.family, c.given);
    const std::vector<HomophoneHit> hits = FindHomophones(name.full, name.familyCount);
    const std::vector<SyllableCode> codes = Codes(name);
    HomophoneMatch fast = HomophoneMatch::None;
    const int index = FindHomophoneCode(codes.data(), codes.size(), name.familyCount, &fast);
    if (*c.soundsLike == '\0') {
      EXPECT_TRUE(hits.empty()) << U(hits.front().soundsLike);
      EXPECT_EQ(index, -1);
      continue;
    }
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(U(hits.front().soundsLike), c.soundsLike);
    EXPECT_EQ(hits.front().match, c.match);
    EXPECT_EQ(hits.front().toned, c.match == HomophoneMatch::Toned);
    EXPECT_FALSE(hits.front().reason.empty());
    ASSERT_GE(index, 0);
    EXPECT_EQ(fast, c.match);
    EXPECT_EQ(HomophoneList()[static_cast<size_t>(index)].word, hits.front().soundsLike);
  }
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
  std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/knowledge/data/homophones.txt");
  ASSERT_TRUE(file.good());
  size_t lines = 0;
  for (std::string line; std::getline(file, line);) lines += !line.empty() && line[0] != '#';
  EXPECT_EQ(HomophoneList().size(), lines);
  EXPECT_GE(lines, 500u);
  std::set<std::string> categories;
  for (const HomophoneEntry& e : HomophoneList()) categories.insert(e.category);
  EXPECT_EQ(categories, (std::set<std::string>{"body", "death", "figure", "illness", "insult", "slang", "teasing",
                                               "unlucky"}));
}

}  // namespace
}  // namespace velmora
