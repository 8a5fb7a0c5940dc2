#include "knowledge/radicals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gbk_literal.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

TEST(Radicals, CharactersAndTypedForms) {
  struct Case {
    const char* character;
    const char* form;  // a form a parent would type for its radical
    const char* name;
  };
  const std::vector<Case> cases = {
      {"林", "木", "木字旁"}, {"浩", "氵", "水部"}, {"海", "水", "水部"},   {"珍", "王", "王字旁"},
      {"锦", "钅", "金部"},   {"说", "言", "言部"}, {"红", "纟", "绞丝旁"}, {"芳", "艹", "草字头"},
      {"想", "心", "心部"},   {"情", "忄", "心部"}, {"宇", "宀", "宝盖头"}, {"煦", "灬", "火部"},
  };
  for (const Case& c : cases) {
    const int radical = LookUpRadical(G(c.character));
    EXPECT_GT(radical, 0) << c.character;
    EXPECT_EQ(RadicalOfForm(G(c.form)), radical) << c.character << " " << c.form;
    EXPECT_EQ(U(RadicalName(radical)), c.name) << c.character;
  }
}

TEST(Radicals, UnknownInputGivesNothing) {
  // 阝 is two radicals (阜 on the left, 邑 on the right), so it names none.
  for (const std::string& text :
       {std::string(), std::string("a"), G("林木"), std::string("\xff\xff", 2), std::string("\x81", 1), G("阝")}) {
    EXPECT_EQ(RadicalOfForm(text), 0) << testing::U(text);
  }
  EXPECT_EQ(LookUpRadical(""), 0);
  EXPECT_EQ(LookUpRadical(G("林木")), 0);
  EXPECT_TRUE(RadicalName(0).empty());
  EXPECT_TRUE(RadicalName(215).empty());
}

TEST(ZodiacSayings, FavouredAvoidedAndSilent) {
  struct Case {
    const char* animal;
    const char* character;
    ZodiacLean lean;
  };
  const std::vector<Case> cases = {
      {"龙", "浩", ZodiacLean::Favoured},  // 氵
      {"龙", "晨", ZodiacLean::Favoured},  // 日
      {"龙", "岚", ZodiacLean::Avoided},   // 山
      {"鼠", "宇", ZodiacLean::Favoured},  // 宀
      {"鼠", "晴", ZodiacLean::Avoided},   // 日
      {"羊", "祥", ZodiacLean::Avoided},   // 示
      {"龙", "一", ZodiacLean::None},     {"龙", "", ZodiacLean::None}, {"狮", "浩", ZodiacLean::None},
  };
  for (const Case& c : cases) {
    const ZodiacSaying saying = LookUpZodiacSaying(G(c.animal), G(c.character));
    EXPECT_EQ(saying.lean, c.lean) << c.animal << c.character;
    if (c.lean != ZodiacLean::None) {
      EXPECT_EQ(U(saying.reason).rfind("旧说", 0), 0U) << c.animal << c.character;
    }
  }
}

// Every saying is framed as tradition, names one of the twelve animals and a
// radical the program knows, and no animal both favours and avoids a radical.
TEST(ZodiacSayings, EveryLineOfTheTableHolds) {
  std::ifstream in(VELMORA_SOURCE_DIR "/knowledge/data/zodiac_radicals.txt");
  ASSERT_TRUE(in) << "zodiac table missing";
  const std::set<std::string> animals = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  std::set<std::pair<std::string, int>> seen;
  std::string line;
  int entries = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string part; std::getline(fields, part, '\t');) f.push_back(part);
    ASSERT_GE(f.size(), 4U) << line;
    EXPECT_TRUE(animals.count(f[0])) << line;
    EXPECT_TRUE(f[1] == "喜" || f[1] == "忌") << line;
    const int radical = RadicalOfForm(G(f[2]));
    EXPECT_GT(radical, 0) << line;
    EXPECT_EQ(f[3].rfind("旧说", 0), 0U) << line;
    EXPECT_TRUE(seen.insert({f[0], radical}).second) << "two sayings of one radical: " << line;
    ++entries;
  }
  EXPECT_GE(entries, 12 * 4);
}

}  // namespace
}  // namespace velmora
