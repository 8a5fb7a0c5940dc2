#include "knowledge/name_readings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/pinyin.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

// Family names read as family names, including the polyphonic ones whose
// first pinyin-table reading is wrong for a name, compound names, a
// traditional form, and names the table lacks (read character by character).
TEST(FamilyNameReadings, ReadAsFamilyNames) {
  struct Case {
    const char* family;
    const char* reading;
  };
  const std::vector<Case> cases = {
      {"单", "shàn"},
      {"沈", "shěn"},
      {"曾", "zēng"},
      {"仇", "qiú"},
      {"解", "xiè"},
      {"查", "zhā"},
      {"翟", "zhái"},
      {"华", "huà"},
      {"朴", "piáo"},
      {"区", "ōu"},
      {"盖", "gě"},
      {"缪", "miào"},
      {"覃", "qín"},
      {"召", "shào"},
      {"尉迟", "yùchí"},
      {"万俟", "mòqí"},
      {"长孙", "zhǎngsūn"},
      {"欧阳", "ōuyáng"},
      {"單", "shàn"},
      {"吕", "lǚ"},
      {"张", "zhāng"},
      {"乐", "yuè"},
      // Not in the family-name table: each character on its own.
      {"单王", "shànwáng"},
      {"中", "zhōng"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(FamilyNameReadingText(G(c.family))), c.reading) << c.family;
}

// Given-name characters take the customary reading, not the table's first.
TEST(GivenNameReadings, TakeTheCustomaryReading) {
  struct Case {
    const char* character;
    const char* reading;
  };
  const std::vector<Case> cases = {
      {"中", "zhōng"}, {"乐", "lè"},   {"行", "xíng"}, {"重", "zhòng"}, {"单", "dān"}, {"张", "zhāng"},
      {"小", "xiǎo"},  {"明", "míng"}, {"刘", "liú"},  {"贵", "guì"},   {"欧", "ōu"},  {"女", "nǚ"},
      {"略", "lüè"},   {"居", "jū"},   {"儿", "ér"},   {"子", "zǐ"},  // never the neutral tone in a name
  };
  for (const Case& c : cases) EXPECT_EQ(U(GivenNameReadingText(G(c.character))), c.reading) << c.character;
  // The pinyin table itself keeps its first readings.
  EXPECT_EQ(U(PinyinText(G("中"))), "zhòng");
  // The report's sounds row keeps the full table's customary reading, where a
  // name read in context takes the modern standard one.
  EXPECT_EQ(U(CustomaryReadingText(G("卓"))), U(SyllableText(SyllableOf(NumberedSyllableCode("zhuo1")))));
  EXPECT_EQ(U(GivenNameReadingText(G("卓"))), "zhuó");
  EXPECT_EQ(CustomaryReadingText(G("，")), PinyinText(G("，")));
}

TEST(Syllables, SplitIntoInitialAndFinal) {
  struct Case {
    const char* character;
    Syllable syllable;
  };
  const std::vector<Case> cases = {
      {"张", {"zhang", 1, "zh", "ang"}}, {"友", {"you", 3, "", "iu"}}, {"伟", {"wei", 3, "", "ui"}},
      {"雨", {"yu", 3, "", "v"}},        {"居", {"ju", 1, "j", "v"}},  {"绿", {"lv", 4, "l", "v"}},
      {"雪", {"xue", 3, "x", "ve"}},     {"儿", {"er", 2, "", "er"}},  {"元", {"yuan", 2, "", "van"}},
      {"文", {"wen", 2, "", "un"}},      {"一", {"yi", 1, "", "i"}},   {"安", {"an", 1, "", "an"}},
  };
  for (const Case& c : cases) EXPECT_EQ(GivenCharacterSyllable(G(c.character)), c.syllable) << c.character;
}

TEST(Syllables, UnknownTextGivesUnknownSyllablesAndFallsBack) {
  for (const std::string& text : {std::string(), std::string("a"), std::string("\x81"), G("，"), G("中国")}) {
    EXPECT_FALSE(IsKnown(GivenCharacterSyllable(text))) << U(text);
    EXPECT_EQ(GivenCharacterCode(text), kUnknownSyllable);
  }
  // A stray byte has no reading at all; a character neither name table
  // knows falls back to the pinyin table.
  EXPECT_EQ(GivenNameReadingText("a" + G("明")), G("míng"));
  EXPECT_EQ(GivenNameReadingText(G("，")), PinyinText(G("，")));
  EXPECT_EQ(FamilyNameSyllables(G("林") + "x").size(), 2u);
  EXPECT_FALSE(IsKnown(FamilyNameSyllables(G("林") + "x")[1]));
  EXPECT_EQ(SyllableText(Syllable{}), "");
}

TEST(SyllableCodes, AgreeWithTheSyllables) {
  for (const char* c : {"中", "绿", "明", "儿", "张"}) {
    const Syllable s = GivenCharacterSyllable(G(c));
    const SyllableCode code = GivenCharacterCode(G(c));
    EXPECT_EQ(CodeOf(s), code) << c;
    EXPECT_EQ(SyllableOf(code), s) << c;
    EXPECT_EQ(ToneOf(code), s.tone) << c;
  }
  EXPECT_EQ(NumberedSyllableCode("zhong1"), GivenCharacterCode(G("中")));
  EXPECT_EQ(NumberedSyllableCode("qqq1"), kUnknownSyllable);
  EXPECT_EQ(NumberedSyllableCode("zhong"), kUnknownSyllable);

  SyllableCode codes[kMaxFamilySyllables];
  ASSERT_EQ(FamilyNameCodes(G("尉迟"), codes), 2u);
  EXPECT_EQ(SyllableText(SyllableOf(codes[0])), G("yù"));
  EXPECT_EQ(SyllableText(SyllableOf(codes[1])), G("chí"));
  ASSERT_EQ(FamilyNameCodes(G("单"), codes), 1u);
  EXPECT_EQ(codes[0], NumberedSyllableCode("shan4"));
  // A long text is capped, unknown pieces are 0.
  EXPECT_EQ(FamilyNameCodes(G("一二三四五六"), codes), kMaxFamilySyllables);
  ASSERT_EQ(FamilyNameCodes("ab", codes), 2u);
  EXPECT_EQ(codes[0], kUnknownSyllable);
}

// Same initial, same final and accent ids are what the sound checks compare.
TEST(SyllableCodes, PartsLineUpWithTheSyllables) {
  const auto parts = [](const char* c) { return PartsOf(TonelessIdOf(GivenCharacterCode(G(c)))); };
  EXPECT_EQ(parts("张").initial, parts("振").initial);
  EXPECT_NE(parts("张").initial, parts("赞").initial);
  EXPECT_EQ(parts("刘").final, parts("友").final);
  EXPECT_EQ(parts("雨").final, parts("居").final);
  EXPECT_EQ(parts("友").initial, 0);
  EXPECT_EQ(parts("叔").accentId, parts("苏").accentId);  // shu ~ su
  EXPECT_EQ(parts("宁").accentId, parts("林").accentId);  // ning ~ lin
  EXPECT_NE(parts("张").accentId, parts("王").accentId);
  EXPECT_GT(TonelessSyllableCount(), 380u);
}

}  // namespace
}  // namespace velmora
