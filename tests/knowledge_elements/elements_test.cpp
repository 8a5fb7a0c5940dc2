#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/elements.h"
#include "knowledge/strokes.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

// Characters of the name tables that deliberately have no element.
constexpr std::string_view kWithoutElement = "叉妓靠滤饰恃垅摺崧徵尻婊娼榈镛袂褛";

std::vector<std::string> Characters(std::string_view gbk) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < gbk.size(); i += 2) out.emplace_back(gbk.substr(i, 2));
  return out;
}

std::vector<std::string> Utf8Characters(std::string_view utf8) { return Characters(G(utf8)); }

TEST(LookUpElement, KnownCharacters) {
  const std::map<std::string, std::string> rows = {
      {"金", "金"},
      {"木", "木"},
      {"水", "水"},
      {"火", "火"},
      {"土", "土"},
      {"张", "火"},
      {"王", "土"},
      {"李", "火"},
      {"赵", "火"},
      {"刘", "火"},
      {"陈", "火"},
      {"杨", "木"},
      {"黄", "土"},
      {"周", "金"},
      {"吴", "木"},
      {"江", "水"},
      {"明", "水"},
      {"华", "水"},
      {"国", "木"},
      {"伟", "土"},
      {"芳", "木"},
      {"静", "金"},
      {"丽", "火"},
      {"强", "木"},
      {"磊", "土"},
      {"洋", "水"},
      {"勇", "土"},
      {"杰", "木"},
      {"涛", "水"},
      {"超", "金"},
      {"秀", "金"},
      {"平", "水"},
      {"刚", "金"},
      {"英", "木"},
      {"一", "土"},
      {"二", "火"},
      {"三", "金"},
      {"四", "金"},
      {"五", "木"},
      {"六", "火"},
      {"七", "金"},
      {"八", "水"},
      {"九", "木"},
      {"十", "金"},
      // Held by two sets: the later set in test order answers.
      {"章", "火"},
      {"自", "火"},
      {"文", "水"},
      // Written twice in one set.
      {"引", "土"},
      {"用", "土"},
      {"艾", "土"},
      // In no set: deliberately left out, and traditional forms.
      {"叉", ""},
      {"張", ""},
      {"劉", ""},
      {"陳", ""},
      {"趙", ""},
      {"楊", ""},
      {"黃", ""},
  };
  for (const auto& [character, element] : rows) {
    EXPECT_EQ(U(LookUpElement(G(character))), element) << character;
  }
}

TEST(LookUpElement, AnythingButOneTwoByteCharacterHasNoElement) {
  const std::string zhang = G("张");
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"empty", ""},
      {"two characters", G("张三")},
      {"Latin letter", "a"},
      {"digit", "1"},
      {"blank", " "},
      {"asterisk", "*"},
      {"lone lead byte", "\xD5"},
      {"character plus a byte", zhang + "a"},
      {"byte plus character", "a" + zhang},
      {"lead byte out of range", "\x80\x40"},
      {"trail byte out of range", std::string("\xD5\x20")},
      {"trailing NUL", zhang + std::string(1, '\0')},
      {"leading blank", " " + zhang},
      {"10,000 bytes", std::string(10000, '\xD5')},
  };
  for (const auto& [what, text] : rows) EXPECT_EQ(LookUpElement(text), "") << what;
}

TEST(ElementsText, JoinsTheElementsOfEveryUnit) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"司马", "金-水"}, {"欧阳", "土-土"}, {"司叉马", "金--水"}, {"张", "火"},   {"张伟明", "火-土-水"}, {"", ""},
      {"   ", ""},       {"a", ""},         {"张a", "火-"},       {"a张", "-火"}, {"张 三", "火--金"},    {"張", ""},
      {"叉叉", "-"},
  };
  for (const auto& [text, expected] : rows) {
    EXPECT_EQ(U(ElementsText(G(text))), expected) << text;
  }
}

TEST(ElementsText, OddBytes) {
  const std::string zhang = G("张");
  EXPECT_EQ(U(ElementsText(zhang + "\xD5")), "火-") << "lead byte without partner";
  EXPECT_EQ(U(ElementsText("\xD5")), "");
  // A byte above 122 that is not a GBK lead still starts a two-byte unit,
  // here swallowing the lead byte of 张 and leaving its trail byte alone.
  EXPECT_EQ(U(ElementsText("{" + zhang)), "-");
  EXPECT_EQ(U(ElementsText("z" + zhang)), "-火");
  EXPECT_EQ(U(ElementsText("\x80" + zhang)), "-");

  std::string many;
  for (int i = 0; i < 5000; ++i) many += zhang;
  std::string expected = "火";
  for (int i = 1; i < 5000; ++i) expected += "-火";
  EXPECT_EQ(U(ElementsText(many)), expected);
  EXPECT_EQ(ElementsText(std::string(10000, '\xFF')).size(), 4999u) << "5000 units, no element";
}

class ElementSetsTest : public ::testing::Test {
 protected:
  const std::array<ElementSet, 5>& sets = ElementSets();
};

TEST_F(ElementSetsTest, TestOrderAndWords) {
  const char* words[] = {"土", "木", "火", "水", "金"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(U(sets[i].element), words[i]);
}

TEST_F(ElementSetsTest, EveryEntryIsAWholeGbkCharacter) {
  for (const auto& set : sets) {
    ASSERT_EQ(set.characters.size() % 2, 0u) << U(set.element);
    for (const std::string& c : Characters(set.characters)) {
      ASSERT_GE(GbkCodeIndex(c), 0) << U(set.element);
      ASSERT_TRUE(GbkToUtf8(c).has_value()) << U(set.element);
    }
  }
}

TEST_F(ElementSetsTest, SizesStayNearTheReference) {
  // Sizes of the committed sets (土 木 火 水 金), with room for small list
  // updates; a set cut short or swollen by a broken source fails here.
  const size_t reference[] = {806, 1849, 1394, 1609, 1528};
  size_t sum = 0;
  std::set<std::string> distinct;
  for (size_t i = 0; i < 5; ++i) {
    auto chars = Characters(sets[i].characters);
    std::set<std::string> unique(chars.begin(), chars.end());
    sum += unique.size();
    distinct.insert(unique.begin(), unique.end());
    EXPECT_NEAR(static_cast<double>(unique.size()), static_cast<double>(reference[i]), reference[i] * 0.03)
        << U(sets[i].element);
  }
  EXPECT_EQ(sum - distinct.size(), 3u) << "only 章 自 文 are shared";
  EXPECT_NEAR(static_cast<double>(distinct.size()), 7183.0, 7183 * 0.03);
}

TEST_F(ElementSetsTest, SharedAndRepeatedCharacters) {
  std::map<std::string, std::vector<std::string>> holders;
  std::map<std::string, int> earthCount;
  for (const auto& set : sets) {
    std::set<std::string> seen;
    for (const std::string& c : Characters(set.characters)) {
      if (seen.insert(c).second) holders[c].push_back(U(set.element));
      if (U(set.element) == "土") ++earthCount[U(c)];
    }
  }
  std::map<std::string, std::vector<std::string>> shared;
  for (const auto& [c, elements] : holders) {
    if (elements.size() > 1) shared[U(c)] = elements;
  }
  const std::map<std::string, std::vector<std::string>> expected = {
      {"章", {"土", "火"}}, {"自", {"土", "火"}}, {"文", {"土", "水"}}};
  EXPECT_EQ(shared, expected);

  std::map<std::string, int> repeated;
  for (const auto& [c, n] : earthCount) {
    if (n > 1) repeated[c] = n;
  }
  EXPECT_EQ(repeated, (std::map<std::string, int>{{"引", 2}, {"用", 2}, {"艾", 2}}));
  for (size_t i = 1; i < 5; ++i) {
    auto chars = Characters(sets[i].characters);
    EXPECT_EQ(std::set<std::string>(chars.begin(), chars.end()).size(), chars.size())
        << "no repeats in " << U(sets[i].element);
  }
}

TEST_F(ElementSetsTest, TextsOpenWithTheirTraditionalFirstCharacters) {
  const char* openings[] = {"又一乙己山土丸兀丫也尢于厄切王", "干工弓丌及孑巾久口廿乞彡已卞丐",
                            "刁丁二力了彳大孓女勺巳乇幺弋丈", "勹卜乜凡亡下子巴比不歹反方分夫",
                            "匕刀人入厶才亍川寸千刃三上尸士"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(U(sets[i].characters.substr(0, 30)), openings[i]) << U(sets[i].element);
  }
}

TEST_F(ElementSetsTest, LookUpAgreesWithTheLastSetHoldingACharacter) {
  std::map<std::string, std::string_view> last;
  for (const auto& set : sets) {
    for (const std::string& c : Characters(set.characters)) last[c] = set.element;
  }
  for (const auto& [c, element] : last) ASSERT_EQ(LookUpElement(c), element) << U(c);

  // And nothing outside the sets has an element.
  size_t withElement = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      if (!LookUpElement(c).empty()) ++withElement;
    }
  }
  EXPECT_EQ(withElement, last.size());
}

TEST_F(ElementSetsTest, CharactersLeftWithoutElement) {
  for (const std::string& c : Utf8Characters(kWithoutElement)) {
    EXPECT_EQ(LookUpElement(c), "") << U(c);
  }
}

TEST(ElementCoverage, EveryStrokeTableCharacterButSeventeenHasAnElement) {
  const auto without = Utf8Characters(kWithoutElement);
  const std::set<std::string> exempt(without.begin(), without.end());
  std::vector<std::string> missing;
  size_t checked = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string c{static_cast<char>(lead), static_cast<char>(trail)};
      if (LookUpStrokeCount(c) < 0 || exempt.count(c)) continue;
      ++checked;
      if (LookUpElement(c).empty()) missing.push_back(U(c));
    }
  }
  std::string listed;
  for (const std::string& c : missing) listed += c;
  EXPECT_EQ(listed, "") << "stroke-table characters without element";
  EXPECT_GT(checked, 3000u) << "the stroke table is in place";
}

}  // namespace
}  // namespace velmora
