#include "evaluation/name_insights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/glosses.h"
#include "knowledge/poetry_sources.h"
#include "knowledge/popularity.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

std::vector<std::string> Utf8(const std::vector<std::string>& gbk) {
  std::vector<std::string> out;
  for (const std::string& s : gbk) out.push_back(U(s));
  return out;
}

TEST(NameInsights, ReadsTheNameAndJudgesItsSound) {
  struct Case {
    std::string family, given;  // GBK
    std::vector<std::string> readings;
    const char* tones;
    size_t familyCount;
    size_t warnings;
    const char* firstHomophone;  // empty for none
  };
  const std::vector<Case> cases = {
      {G("林"), G("小明"), {"lín", "xiǎo", "míng"}, "平仄平", 1, 0, ""},
      {G("杜"), G("子腾"), {"dù", "zǐ", "téng"}, "仄仄平", 1, 0, "肚子疼"},
      {G("欧阳"), G("修"), {"ōu", "yáng", "xiū"}, "平平平", 2, 1, "欧阳修"},
      {G("单"), G("中"), {"shàn", "zhōng"}, "仄平", 1, 0, "善终"},
      // Whatever the bytes, what is not known is 无资料, never an error.
      {"", "", {}, "", 0, 0, ""},
      {"\xFF", "ab", {"无资料", "无资料", "无资料"}, "？？？", 1, 0, ""},
      {G("林"), G("，") + "\x81", {"lín", "无资料", "无资料"}, "平？？", 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.family + c.given));
    const NameInsightRecord record = NameInsights(c.family, c.given, true);
    EXPECT_EQ(Utf8(record.readings), c.readings);
    EXPECT_EQ(U(record.tones), c.tones);
    EXPECT_EQ(record.familyCount, c.familyCount);
    EXPECT_EQ(record.sound.size(), c.warnings);
    if (*c.firstHomophone) {
      ASSERT_FALSE(record.homophones.empty());
      EXPECT_EQ(U(record.homophones.front().soundsLike), c.firstHomophone);
    } else {
      EXPECT_TRUE(record.homophones.empty());
    }
    EXPECT_EQ(record.given.size() + record.familyCount, record.syllables.size());
  }
}

// Glosses, popularity by sex and the source come from the knowledge tables;
// a name they do not know gets nothing there and 无资料 in the section.
TEST(NameInsights, MeaningPopularityAndSource) {
  for (const bool male : {true, false}) {
    const NameInsightRecord record = NameInsights(G("林"), G("小明"), male);
    ASSERT_EQ(record.given.size(), 2u);
    EXPECT_EQ(record.given[0].gloss, LookUpGloss(G("小")));
    EXPECT_FALSE(record.given[0].gloss.empty());
    EXPECT_EQ(record.given[1].englishGloss, LookUpEnglishGloss(G("明")));
    EXPECT_EQ(record.given[1].popularity, PopularityBandText(LookUpCharacterPopularity(G("明"), male)));
    EXPECT_EQ(record.givenPopularity, PopularityBandText(EstimateGivenNamePopularity(G("小明"), male)));
    EXPECT_EQ(record.source.has_value(), LookUpPoetrySource(G("小明")).has_value());
  }
  const NameInsightRecord unknown = NameInsights("x", "ab", true);
  for (const CharacterInsight& c : unknown.given) {
    EXPECT_TRUE(c.gloss.empty() && c.englishGloss.empty() && c.popularity.empty());
  }
  EXPECT_TRUE(unknown.givenPopularity.empty());
  EXPECT_FALSE(unknown.source.has_value());
  const std::vector<ReportRun> runs = NameInsightRuns(unknown);
  EXPECT_EQ(U(runs[6].text), "字义：a：无资料；b：无资料\r\n");
  EXPECT_EQ(U(runs[8].text), "出处：所收诗词中未见两字同句\r\n\r\n");
  EXPECT_EQ(U(NameInsightRuns(NameInsights(G("林"), G("明"), true))[8].text), "出处：只为两字名查找诗词出处\r\n\r\n");
}

// A line where the characters only meet is shown for what it is.
TEST(NameInsightRuns, SaysWhenTheSourceLineIsNoWordOfTheName) {
  struct Case {
    const char* given;
    const char* ending;
  };
  const Case cases[] = {
      {"浩然", "浩然离故关\r\n\r\n"},
  };
  for (const Case& c : cases) {
    const NameInsightRecord record = NameInsights(G("林"), G(c.given), true);
    ASSERT_TRUE(record.source.has_value()) << c.given;
    const std::string text = U(NameInsightRuns(record).back().text);
    EXPECT_TRUE(text.ends_with(c.ending)) << text;
  }
}

// The bands stop at 2008; a name of the recent national reports says which
// year and report list it, for its own sex only.
TEST(NameInsights, RecentReportsMarkTheNamesTheyList) {
  const struct {
    const char* given;
    bool male;
    const char* mark;  // empty: no mark
  } cases[] = {
      {"沐宸", true, "近年热门：2021 年男孩名第 1（《二〇二一年全国姓名报告》）"},
      {"奕辰", true, "近年热门：2021 年男孩名第 5"},  // the latest year that lists it
      {"梦瑶", false, "近年热门：2020 年女孩名第 10（《二〇二〇年全国姓名报告》）"},
      {"若汐", false, "近年热门：2021 年女孩名第 1"},
      {"诗涵", false, "近年热门：2019 年女孩名第 5（《二〇一九年全国姓名报告》）"},
      {"子豪", true, "近年热门：2018 年男孩名第 10（《二〇一八年全国姓名报告》）"},
      {"梓涵", false, "近年热门：2021 年女孩名第 5"},  // 2018's first, but 2021 is the latest
      {"若汐", true, ""},
      {"小明", true, ""},
  };
  for (const auto& c : cases) {
    const std::string popularity = U(NameInsights(G("王"), G(c.given), c.male).givenPopularity);
    if (*c.mark) {
      EXPECT_NE(popularity.find(c.mark), std::string::npos) << c.given << " " << popularity;
    } else {
      EXPECT_EQ(popularity.find("近年热门"), std::string::npos) << c.given << " " << popularity;
    }
  }
}

// A line where the pair is cut from two other words (何日|斯沮) is no source,
// here as in the finder.
TEST(NameInsights, APairCutAcrossWordsHasNoSource) {
  EXPECT_FALSE(NameInsights(G("林"), G("日斯"), true).source.has_value());
}

TEST(NameInsightRuns, AHeadedSectionOfItsOwn) {
  const std::vector<ReportRun> runs = NameInsightRuns(NameInsights(G("杜"), G("子腾"), true));
  ASSERT_EQ(runs.size(), 9u);
  EXPECT_EQ(U(runs[0].text), "----------------------名字解读--------------------------------\r\n");
  EXPECT_EQ(runs[0].colour, ReportColour::Magenta);
  EXPECT_EQ(U(runs[1].text), "以下内容为传统姓名学的说法，属文化参考，并非对健康或命运的预测。\r\n");
  const std::vector<std::string> labels = {"读音：dù zǐ téng",
                                           "声调：仄仄平",
                                           "音律：",
                                           "谐音：听来像“肚子疼”",
                                           "字义：子：",
                                           "常见程度（1930–2008 年出生者中）：子 ",
                                           "出处："};
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(U(runs[i + 2].text).substr(0, labels[i].size()), labels[i]) << i;
    EXPECT_EQ(runs[i + 2].colour, ReportColour::Blue);
    EXPECT_EQ(runs[i + 2].text.substr(runs[i + 2].text.size() - 2), "\r\n");
  }
  EXPECT_EQ(runs.back().text.substr(runs.back().text.size() - 4), "\r\n\r\n");
}

// The zodiac sayings are a row of their own, framed as folklore, and only
// once the birth year's animal is known.
TEST(NameInsightRuns, ZodiacSayingsOnlyWithAnAnimal) {
  struct Case {
    const char* animal;
    const char* given;
    const char* row;  // expected in the section; empty: no zodiac row at all
  };
  const std::vector<Case> cases = {
      {"龙", "浩宇", "生肖旧说（属龙）：浩字从氵，宜用：旧说龙得水则腾飞"},
      {"龙", "岚", "岚字从山，忌用："},
      {"龙", "一一", "生肖旧说（属龙）：各字不在常见的生肖喜忌之列"},
      {"", "浩宇", ""},
  };
  for (const Case& c : cases) {
    NameInsightRecord record = NameInsights(G("张"), G(c.given), true);
    AddZodiacSayings(record, G(c.animal));
    std::string section;
    for (const ReportRun& run : NameInsightRuns(record)) section += U(run.text);
    if (*c.row == '\0') {
      EXPECT_EQ(section.find("生肖旧说"), std::string::npos) << c.given;
    } else {
      EXPECT_NE(section.find(c.row), std::string::npos) << c.given << "\n" << section;
      EXPECT_NE(section.find("只作参考"), std::string::npos) << c.given;
    }
  }
}

TEST(BirthRangeNotice, OnlyOutsideTheCalendarsYears) {
  struct Case {
    BirthTime birth;
    bool notice;
  };
  const std::vector<Case> cases = {
      {{2015, 1, 1, 8}, false}, {{1900, 1, 1, 0}, false}, {{2100, 12, 31, 23}, false}, {{1899, 12, 31, 23}, true},
      {{2101, 1, 1, 0}, true},  {{1850, 1, 1, 0}, true},  {{2100, 12, 31, 24}, true},  // carries over into 2101
      {BirthTime{}, true},  // empty boxes: the zero date-time value, 1899
  };
  for (const Case& c : cases) {
    const auto notice = BirthRangeNotice(c.birth);
    EXPECT_EQ(notice.has_value(), c.notice) << c.birth.year << "-" << c.birth.month << "-" << c.birth.day;
    if (notice) {
      EXPECT_NE(U(*notice).find("1900—2100"), std::string::npos);
      EXPECT_EQ(notice->substr(notice->size() - 2), "\r\n");
    }
  }
}

}  // namespace
}  // namespace velmora
