#include "knowledge/lexicon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/name_readings.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

std::string FullReading(const char* family, const char* given) {
  return U(FamilyNameReadingText(G(family))) + U(GivenNameReadingText(G(given)));
}

std::string Unspaced(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Well-known people whose names hold a character of several readings, each
// with the reading the person is known by (historical and public figures,
// not our tables): family names keep their own table, a word of the given
// name takes the word's reading, a lone character its reading in a name.
TEST(ReadingsInContext, PolyphonicNamesOfWellKnownPeople) {
  struct Case {
    const char* family;
    const char* given;
    const char* reading;
  };
  const std::vector<Case> cases = {{"王", "重阳", "wáng chóng yáng"},
                                   {"陈", "省身", "chén xǐng shēn"},
                                   {"刘", "长卿", "liú cháng qīng"},
                                   {"李", "长庚", "lǐ cháng gēng"},
                                   {"杨", "乐", "yáng lè"},
                                   {"张", "乐平", "zhāng lè píng"},
                                   {"吴", "为山", "wú wéi shān"},
                                   {"陈", "调元", "chén tiáo yuán"},
                                   {"黄", "兴", "huáng xīng"},
                                   {"曾", "巩", "zēng gǒng"},
                                   {"曾", "国藩", "zēng guó fān"},
                                   {"单", "田芳", "shàn tián fāng"},
                                   {"解", "缙", "xiè jìn"},
                                   {"仇", "英", "qiú yīng"},
                                   {"查", "良镛", "zhā liáng yōng"},
                                   {"华", "罗庚", "huà luó gēng"},
                                   {"长孙", "无忌", "zhǎng sūn wú jì"},
                                   {"尉迟", "恭", "yù chí gōng"},
                                   {"区", "寄", "ōu jì"},
                                   {"乐", "嘉", "yuè jiā"},
                                   {"朴", "树", "piáo shù"},
                                   {"宋", "庆龄", "sòng qìng líng"},
                                   {"钱", "三强", "qián sān qiáng"},
                                   {"郑", "和", "zhèng hé"},
                                   {"余", "光中", "yú guāng zhōng"},
                                   {"周", "敦颐", "zhōu dūn yí"},
                                   {"李", "白", "lǐ bái"},
                                   {"孙", "中山", "sūn zhōng shān"},
                                   {"朱", "自清", "zhū zì qīng"},
                                   {"沈", "从文", "shěn cóng wén"},
                                   {"蔡", "元培", "cài yuán péi"},
                                   {"秦", "观", "qín guān"},
                                   {"马", "致远", "mǎ zhì yuǎn"},
                                   {"晏", "几道", "yàn jī dào"},
                                   {"岳", "飞", "yuè fēi"},
                                   {"韩", "长赋", "hán cháng fù"},
                                   {"任", "长霞", "rén cháng xiá"},
                                   {"严", "复", "yán fù"},
                                   {"冼", "星海", "xiǎn xīng hǎi"},
                                   {"钟", "南山", "zhōng nán shān"},
                                   {"屠", "呦呦", "tú yōu yōu"},
                                   {"郭", "沫若", "guō mò ruò"},
                                   {"叶", "圣陶", "yè shèng táo"},
                                   {"傅", "抱石", "fù bào shí"},
                                   {"梁", "思成", "liáng sī chéng"},
                                   {"林", "徽因", "lín huī yīn"},
                                   {"胡", "适", "hú shì"},
                                   {"蒋", "兴哥", "jiǎng xīng gē"},
                                   {"荀", "卓然", "xún zhuó rán"},
                                   {"柳", "宗元", "liǔ zōng yuán"},
                                   {"范", "仲淹", "fàn zhòng yān"},
                                   {"白", "居易", "bái jū yì"},
                                   {"辛", "弃疾", "xīn qì jí"},
                                   {"陆", "游", "lù yóu"},
                                   {"王", "昌龄", "wáng chāng líng"},
                                   {"李", "商隐", "lǐ shāng yǐn"},
                                   {"单", "雄信", "shàn xióng xìn"},
                                   {"盖", "聂", "gě niè"},
                                   {"覃", "恩", "qín ēn"},
                                   {"万俟", "卨", "mò qí xiè"},
                                   {"欧阳", "修", "ōu yáng xiū"},
                                   {"诸葛", "亮", "zhū gě liàng"},
                                   {"司马", "光", "sī mǎ guāng"},
                                   {"令狐", "冲", "líng hú chōng"},
                                   {"孔", "尚任", "kǒng shàng rèn"},
                                   {"李", "行", "lǐ xíng"},
                                   {"胡", "传魁", "hú chuán kuí"},
                                   {"萧", "乾", "xiāo qián"},
                                   {"华", "佗", "huà tuó"},
                                   {"刘", "和珍", "liú hé zhēn"},
                                   {"查", "继佐", "zhā jì zuǒ"},
                                   {"单", "士元", "shàn shì yuán"}};
  ASSERT_GE(cases.size(), 60u);
  for (const Case& c : cases) {
    EXPECT_EQ(FullReading(c.family, c.given), Unspaced(c.reading)) << c.family << c.given;
  }
}

TEST(ReadingsInContext, WordsAndLoneCharacters) {
  struct Case {
    const char* given;
    const char* reading;
  };
  const std::vector<Case> cases = {
      // Words of the lexicon.
      {"朝晖", "zhāohuī"},
      {"长风", "chángfēng"},
      {"重阳", "chóngyáng"},
      {"兴隆", "xīnglóng"},
      {"卓然", "zhuórán"},
      {"莞然", "wǎnrán"},
      {"调元", "tiáoyuán"},
      {"率真", "shuàizhēn"},
      {"便娟", "piánjuān"},
      // A plain word is not what the name means: 露 keeps its reading in a
      // name (lù), not the spoken verb's lòu.
      {"露风", "lùfēng"},
      // Characters alone in a name.
      {"省吾", "xǐngwú"},
      {"珩", "héng"},
      {"拓", "tuò"},
      {"琢", "zhuó"},
      {"泊", "bó"},
      {"鹄", "hú"},
      // The usual modern reading is not the name's: 少 of 年少, 似 of 似锦.
      {"少华", "shàohuá"},
      {"似锦", "sìjǐn"},
      // A word of characters the finder never offers still reads as the
      // word (扁舟 piān), and its characters' readings elsewhere stay.
      {"扁舟", "piānzhōu"},
      // A word inside a longer given name; the rest read alone.
      {"朝晖阳", "zhāohuīyáng"},
      {"明重阳", "míngchóngyáng"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(GivenNameReadingText(G(c.given))), c.reading) << c.given;
  // The family-name table is untouched by the words: 单 and 曾 as family names.
  EXPECT_EQ(U(FamilyNameReadingText(G("单"))), "shàn");
  EXPECT_EQ(U(FamilyNameReadingText(G("曾"))), "zēng");
}

TEST(WordClasses, APairIsClassedAsAReaderWould) {
  struct Case {
    const char* pair;
    WordClass wordClass;
    WordKind kind;
  };
  const std::vector<Case> cases = {
      {"浩然", WordClass::NameWord, WordKind::Word},
      {"致远", WordClass::NameWord, WordKind::Word},
      {"俊杰", WordClass::NameWord, WordKind::Given},
      {"高兴", WordClass::Plain, WordKind::Adjective},
      {"飞翔", WordClass::Plain, WordKind::Verb},
      {"依然", WordClass::Plain, WordKind::Function},
      {"文昌", WordClass::Proper, WordKind::Place},
      {"嘉祥", WordClass::Proper, WordKind::Place},
      {"靖安", WordClass::Proper, WordKind::Place},
      {"可乐", WordClass::Proper, WordKind::Brand},
      {"雪碧", WordClass::Proper, WordKind::Brand},
      {"观音", WordClass::Proper, WordKind::Deity},
      {"婕妤", WordClass::Proper, WordKind::Title},
      {"乾隆", WordClass::Proper, WordKind::Reign},
      {"康熙", WordClass::Proper, WordKind::Reign},
      {"福音", WordClass::Proper, WordKind::Religion},
      // Words that name a thing or a kind rather than a child.
      {"猛虎", WordClass::Plain, WordKind::Creature},
      {"词典", WordClass::Plain, WordKind::Book},
      {"绅士", WordClass::Plain, WordKind::People},
      {"政策", WordClass::Plain, WordKind::Wordlike},
      // A word earns the name class only by its senses, a given-name tag
      // that CC-CEDICT does not contradict, or the poets' use of it.
      {"蓝领", WordClass::Plain, WordKind::Wordlike},
      {"晨光", WordClass::NameWord, WordKind::Poetic},
      // A given name many parents chose since the 1990s is a name, whatever
      // a rare proper-name tag says (鹏飞, 沐阳); a word today's talk uses
      // often stays the word (海洋).
      {"鹏飞", WordClass::NameWord, WordKind::Given},
      {"沐阳", WordClass::NameWord, WordKind::Given},
      {"海洋", WordClass::Plain, WordKind::Noun},
      // Free pairs: no word, judged by their characters.
      {"梓涵", WordClass::None, WordKind::None},
      {"子轩", WordClass::None, WordKind::None},
  };
  for (const Case& c : cases) {
    const PairClass got = ClassifyPair(G(c.pair));
    EXPECT_EQ(got.wordClass, c.wordClass) << c.pair;
    EXPECT_EQ(got.kind, c.kind) << c.pair;
    EXPECT_EQ(got.reason.empty(), c.wordClass == WordClass::None) << c.pair;
  }
  EXPECT_EQ(U(ClassifyPair(G("文昌")).reason), "是地名");
  EXPECT_EQ(U(ClassifyPair(G("高兴")).reason), "是常用形容词，像词不像名");
}

TEST(Lexicon, BadInputGivesWhatIsKnownAndNothingMore) {
  const std::vector<std::string> inputs = {"",
                                           "a",
                                           G("浩"),
                                           G("浩然浩"),
                                           "abcd",
                                           std::string("\x81\x40\x81", 3),
                                           "\xff\xff\xff\xff",
                                           std::string(1 << 16, '\xb0'),
                                           std::string("\0\0\0\0", 4)};
  for (const std::string& input : inputs) {
    EXPECT_FALSE(LookUpWord(input).has_value()) << U(input);
    EXPECT_EQ(ClassifyPair(input).wordClass, WordClass::None) << U(input);
    std::vector<SyllableCode> codes(input.size() + 1);
    EXPECT_LE(ReadGivenName(input, codes.data(), codes.size()), codes.size());
  }
  EXPECT_EQ(LookUpWordByIndex(-1, 0), nullptr);
  EXPECT_EQ(LookUpWordByIndex(0, kGbkCodeCount), nullptr);
  // A stray byte is read as unknown and the known character beside it as itself.
  SyllableCode codes[2] = {};
  ASSERT_EQ(ReadGivenName("a" + G("明"), codes, 2), 2u);
  EXPECT_EQ(codes[0], kUnknownSyllable);
  EXPECT_EQ(codes[1], GivenCharacterCode(G("明")));
  // Never more codes than asked for.
  EXPECT_EQ(ReadGivenName(G("朝晖阳"), codes, 2), 2u);
  EXPECT_EQ(SyllableText(SyllableOf(codes[0])), G("zhāo"));
}

// Every line of the generated table parses into a word with a reading and a
// class, and every hand-written line carries its reason.
TEST(Lexicon, EveryLineOfTheDataParses) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/knowledge/data/lexicon.txt");
  ASSERT_TRUE(in);
  std::string line;
  size_t words = 0;
  std::set<std::string> seen;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    for (std::string f; std::getline(ss, f, '\t');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 5u) << line;
    const auto word = LookUpWord(G(fields[0]));
    ASSERT_TRUE(word.has_value()) << line;
    EXPECT_NE(word->reading[0], kUnknownSyllable) << line;
    EXPECT_NE(word->reading[1], kUnknownSyllable) << line;
    EXPECT_NE(word->kind, WordKind::None) << line;
    EXPECT_TRUE(seen.insert(fields[0]).second) << "twice: " << line;
    ++words;
  }
  EXPECT_EQ(words, LexiconWordCount());
  for (const char* hand : {"/tools/lexicon/name_char_readings.txt", "/tools/lexicon/word_readings.txt",
                           "/tools/poetry/unfit_poems.txt", "/tools/poetry/unfit_vocabulary.txt"}) {
    std::ifstream list(std::string(VELMORA_SOURCE_DIR) + hand);
    ASSERT_TRUE(list) << hand;
    const size_t fieldsWanted = std::string(hand).find("unfit_poems") != std::string::npos ? 2 : 3;
    while (std::getline(list, line)) {
      if (line.empty() || line[0] == '#') continue;
      const size_t tabs = static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
      EXPECT_EQ(tabs + 1, fieldsWanted) << hand << ": " << line;
      EXPECT_NE(line.back(), '\t') << hand << ": " << line;
    }
  }
}

}  // namespace
}  // namespace velmora
