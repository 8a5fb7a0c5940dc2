#include "knowledge/glosses.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(Glosses, KnownCharactersHaveBothGlosses) {
  struct Case {
    const char* character;
    const char* chinese;
    const char* english;
  };
  const std::vector<Case> cases = {
      {"伟", "高大不凡，气度宏伟", "great, robust; extraordinary"},
      {"婷", "姿态美好，亭亭玉立", "pretty; attractive; graceful"},
      {"雅", "高雅不俗，举止文雅", "elegant, graceful, refined"},
      {"明", "日月同辉，心里亮堂，做人磊落", "bright, light, brilliant; clear"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(U(LookUpGloss(G(c.character))), c.chinese) << c.character;
    EXPECT_EQ(std::string(LookUpEnglishGloss(G(c.character))), c.english) << c.character;
    EXPECT_EQ(LookUpGloss(G(c.character)), GlossOfIndex(GbkCodeIndex(G(c.character))));
  }
}

// The data checker counts glosses in the UTF-8 file; this reads them the way
// the program does, so a line the loader skipped would show up here.
TEST(Glosses, EveryLibraryCharacterHasBothGlosses) {
  for (const char* list : {"male", "female"}) {
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/generation/data/" + list + ".txt");
    ASSERT_TRUE(in) << list;
    std::string line;
    int characters = 0;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::string character = G(line);
      EXPECT_FALSE(LookUpGloss(character).empty()) << list << " " << line;
      EXPECT_FALSE(LookUpEnglishGloss(character).empty()) << list << " " << line;
      ++characters;
    }
    EXPECT_GT(characters, 500) << list;
  }
}

// Characters we cannot gloss truly (transliterations, place abbreviations,
// technical terms) have no Chinese gloss, so the report says 无资料 instead
// of a guess such as "慈悲善良" for 萨.
TEST(Glosses, CharactersWithoutATrueGlossHaveNone) {
  for (const char* character : {"萨", "伽", "焓", "沪", "萁"}) {
    EXPECT_TRUE(LookUpGloss(G(character)).empty()) << character;
  }
}

TEST(Glosses, AnythingButOneKnownCharacterHasNone) {
  const std::vector<std::string> inputs = {"", "a", G("伟明"), std::string("\x81", 1), G("乇"), "\xff\xff"};
  for (const std::string& input : inputs) {
    EXPECT_TRUE(LookUpGloss(input).empty()) << U(input);
    EXPECT_TRUE(LookUpEnglishGloss(input).empty()) << U(input);
  }
  EXPECT_TRUE(GlossOfIndex(-1).empty());
  EXPECT_TRUE(EnglishGlossOfIndex(kGbkCodeCount).empty());
}

}  // namespace
}  // namespace velmora
