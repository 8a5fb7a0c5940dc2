#include "knowledge/poetry_sources.h"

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

TEST(PoetrySources, KnownNamesFindTheirLine) {
  struct Case {
    const char* name;
    const char* line;
    const char* title;
    const char* author;
    const char* collection;
    bool adjacent;
    bool wordLike;
  };
  const std::vector<Case> cases = {
      {"子衿", "青青子衿", "郑风·子衿", "佚名", "诗经", true, true},
      // 采薇 is a soldier's lament (我心伤悲): 依依 comes from a line of welcome.
      {"依依", "相见语依依", "渭川田家", "王维", "唐诗", true, true},
      {"灵均", "字余曰灵均", "离骚", "屈原", "楚辞", true, true},
      {"浩然", "浩然离故关", "送人东游", "温庭筠", "唐诗", true, true},
      // 无不 is a double negative: the line praises 柔嘉.
      {"柔嘉", "无不柔嘉", "荡之什·抑", "佚名", "诗经", true, true},
  };
  for (const Case& c : cases) {
    const auto source = LookUpPoetrySource(G(c.name));
    ASSERT_TRUE(source.has_value()) << c.name;
    EXPECT_EQ(U(source->line), c.line) << c.name;
    EXPECT_EQ(U(source->title), c.title) << c.name;
    EXPECT_EQ(U(source->author), c.author) << c.name;
    EXPECT_EQ(U(source->collection), c.collection) << c.name;
    const std::string gbk = G(c.name);
    const int32_t id = FindPoetrySourceId(GbkCodeIndex(gbk.substr(0, 2)), GbkCodeIndex(gbk.substr(2, 2)));
    EXPECT_EQ(PoetrySourceIsAdjacent(id), c.adjacent) << c.name;
    EXPECT_EQ(PoetrySourceIsWordLike(id), c.wordLike) << c.name;
    EXPECT_EQ(U(PoetrySourceOfId(id).line), c.line) << c.name;
  }
}

TEST(PoetrySources, CollectionRanksFollowPreference) {
  const std::vector<std::pair<const char*, int>> cases = {{"子衿", 0}, {"灵均", 1}, {"浩然", 2}};
  for (const auto& [name, rank] : cases) {
    const std::string gbk = G(name);
    const int32_t id = FindPoetrySourceId(GbkCodeIndex(gbk.substr(0, 2)), GbkCodeIndex(gbk.substr(2, 2)));
    EXPECT_EQ(PoetrySourceCollectionRank(id), rank) << name;
  }
}

// Every entry of the data file is found and shows a line that holds the
// name in its order (side by side when marked adjacent), from the marked
// collection: a slipped offset would show a parent a line without their name.
TEST(PoetrySources, EveryEntryOfTheDataShowsALineHoldingTheName) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/knowledge/data/poetry_sources.txt");
  ASSERT_TRUE(in);
  const char* collections[] = {"诗经", "楚辞", "唐诗", "宋词"};
  std::string text;
  while (std::getline(in, text) && text[0] == '#') {
  }
  const long buckets = std::stol(text.substr(0, 5), nullptr, 36);
  for (long i = 0; i <= buckets; ++i) std::getline(in, text);
  size_t entries = 0;
  while (std::getline(in, text) && text[0] != '@') {
    ASSERT_EQ(text.size(), 12u) << text;  // two UTF-8 characters, flag, offset
    const std::string name = text.substr(0, 6);
    const int digit = static_cast<int>(std::stol(text.substr(6, 1), nullptr, 36));
    ASSERT_LT(digit, 16) << text;
    const int flag = digit % 8;
    const auto source = LookUpPoetrySource(G(name));
    ASSERT_TRUE(source.has_value()) << name;
    const std::string line = U(source->line);
    const size_t first = line.find(name.substr(0, 3));
    ASSERT_NE(first, std::string::npos) << name << " " << line;
    EXPECT_NE(line.find(name.substr(3), first + 3), std::string::npos) << name << " " << line;
    if (flag % 2 == 1) {
      EXPECT_NE(line.find(name), std::string::npos) << name << " " << line;
    } else {
      EXPECT_LT(digit, 8) << name << ": only a pair side by side can be a word";
    }
    EXPECT_EQ(U(source->collection), collections[flag / 2]) << name;
    EXPECT_FALSE(source->title.empty()) << name;
    EXPECT_FALSE(source->author.empty()) << name;
    ++entries;
  }
  EXPECT_EQ(entries, PoetrySourcePairCount());
}

// Lines that make no name: the pair cut from two other words, an elegy, an
// alchemist's or a diviner's verse, a line that denies the pair, an
// editor's note among the verses.
TEST(PoetrySources, UnfitLinesLendNoName) {
  const std::vector<const char*> names = {
      "日斯",  // 何日|斯沮
      "韵含",  // 成韵|含风
      "婉仪",  // 《故郭婉仪挽歌》, an elegy
      "鼎成",  // 《大丹诗》, alchemy
      "顺吉",  // 《兵要望江南 占日…》, divination
      "俊贤",  // 藩屏无俊贤
      "乾元",  // 乾元中任剑州司马, an editor's note
      "皎白",  // 《施万病丸》, a remedy in verse: unfit by its own words
      "国家",  // 国家为只: a plain word in any era, though 楚辞 uses it
      "维申",  // 维申及甫: 维 is a particle of 诗经
      "祉福",  // 锡兹祉福 of 周颂, a sacrifice hymn known by its part
      "容容",  // 扈屯骑之容容 of 九辩, a lament as a whole
      "慈心",  // 《十二时行孝文》, a tract of the hours
      "银甲",  // 银甲弹筝 among the cups and singing girls of a drinking song
  };
  for (const char* name : names) {
    const auto source = LookUpPoetrySource(G(name));
    EXPECT_FALSE(source.has_value()) << name << " " << (source ? U(source->title) + " " + U(source->line) : "");
  }
}

// Titles are shown clean: no editor's brackets, no stand-in for a character.
TEST(PoetrySources, TitlesCarryNoEditorsMarks) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/knowledge/data/poetry_sources.txt");
  ASSERT_TRUE(in);
  std::string line;
  size_t titles = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '@') continue;
    ++titles;
    for (const char* mark : {"[", "]", "（", "）", "(", ")", "〔", "□"}) {
      EXPECT_EQ(line.find(mark), std::string::npos) << line;
    }
  }
  EXPECT_GT(titles, 0u);
}

TEST(PoetrySources, NamesWithoutALineAndBadInput) {
  const std::vector<std::string> inputs = {
      "", "a", G("子"), G("均灵"), G("子衿子"), "abcd", std::string("\x81\x40\x81", 3), "\xff\xff\xff\xff"};
  for (const std::string& input : inputs) {
    EXPECT_FALSE(LookUpPoetrySource(input).has_value()) << U(input);
  }
  EXPECT_EQ(FindPoetrySourceId(-1, 0), -1);
  EXPECT_EQ(FindPoetrySourceId(0, kGbkCodeCount), -1);
  EXPECT_EQ(PoetrySourceCollectionRank(-1), -1);
  EXPECT_FALSE(PoetrySourceIsAdjacent(-1));
  EXPECT_FALSE(PoetrySourceIsWordLike(-1));
  EXPECT_TRUE(PoetrySourceOfId(1 << 30).line.empty());
}

}  // namespace
}  // namespace velmora
