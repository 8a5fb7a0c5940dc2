#include "evaluation/evaluation_report.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "gbk_literal.h"
#include "knowledge/constellation.h"
#include "knowledge/elements.h"
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"

namespace velmora {
namespace {

using testing::G;
using testing::U;

constexpr auto kRed = ReportColour::Red;
constexpr auto kMagenta = ReportColour::Magenta;
constexpr auto kBlue = ReportColour::Blue;

// The evaluation page right after a double-click on a row of a run made on
// the start-up page: both pages hold 2015-1-1.
EvaluationContext StartUpContext() {
  EvaluationContext context;
  context.evaluationMonth = "1";
  context.evaluationDay = "1";
  return context;
}

const BirthTime kStartUpBirth{2015, 1, 1, 8};

EvaluationReport Evaluate(std::string_view family, std::string_view given, const BirthTime& birth = kStartUpBirth,
                          const EvaluationContext& context = StartUpContext()) {
  return EvaluateName(G(family), G(given), birth, std::nullopt, context);
}

std::vector<ReportColour> Colours(const EvaluationReport& report) {
  std::vector<ReportColour> colours;
  for (const ReportRun& run : report.runs) colours.push_back(run.colour);
  return colours;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Index of the first run that begins with the prefix, or -1.
int RowStarting(const EvaluationReport& report, std::string_view prefix) {
  for (size_t i = 0; i < report.runs.size(); ++i) {
    if (StartsWith(report.runs[i].text, prefix)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<ReportColour> ExpectedColours(bool nameRows) {
  std::vector<ReportColour> colours = {kRed, kMagenta};
  colours.insert(colours.end(), nameRows ? 17 : 14, kBlue);  // rows 3 to 19
  colours.push_back(kMagenta);
  for (int i = 0; i < 5; ++i) {
    colours.push_back(kRed);
    colours.push_back(kBlue);
  }
  colours.push_back(kMagenta);
  colours.push_back(kBlue);
  return colours;
}

int Count(std::string_view text, std::string_view pattern) { return CountOccurrences(text, pattern); }

TEST(EvaluateName, RowsAndColoursByGivenNameLength) {
  struct Case {
    std::string given;  // GBK
    bool nameRows;
    int dashes;  // "—" in each name row
  };
  const std::vector<Case> cases = {
      {G("明"), true, 1},
      {G("小明"), true, 2},
      {G("小国明"), false, 0},
      {"", false, 0},
      {"x", false, 0},
      {"xyz", false, 0},
      // Two or four bytes of anything get the rows: the length decides.
      {"ab", true, 1},
      {"abcd", true, 2},
  };
  const std::string dash = G("—");
  for (const Case& c : cases) {
    const EvaluationReport report = EvaluateName(G("林"), c.given, kStartUpBirth, "", StartUpContext());
    SCOPED_TRACE(U(c.given));
    ASSERT_EQ(report.runs.size(), c.nameRows ? 32u : 29u);
    EXPECT_EQ(Colours(report), ExpectedColours(c.nameRows));
    const int nayin = RowStarting(report, G("纳音："));
    ASSERT_EQ(nayin, 9);
    if (c.nameRows) {
      EXPECT_TRUE(StartsWith(report.runs[10].text, G("名字音韵：")));
      EXPECT_TRUE(StartsWith(report.runs[11].text, G("名字笔画：")));
      EXPECT_TRUE(StartsWith(report.runs[12].text, G("名字五行：")));
      for (int row = 10; row <= 12; ++row) EXPECT_EQ(Count(report.runs[row].text, dash), c.dashes);
    } else {
      EXPECT_EQ(RowStarting(report, G("名字音韵：")), -1);
      EXPECT_EQ(RowStarting(report, G("名字笔画：")), -1);
      EXPECT_EQ(RowStarting(report, G("名字五行：")), -1);
    }
    // The element-text row follows the NaYin row or the name rows.
    EXPECT_TRUE(StartsWith(report.runs[nayin + (c.nameRows ? 4 : 1)].text, G("五行： ")));
  }
}

TEST(EvaluateName, FixedRows) {
  const EvaluationReport report = Evaluate("林", "小明");
  ASSERT_EQ(report.runs.size(), 32u);
  const std::vector<std::pair<int, std::string>> rows = {
      {0, G("名字总分（仅供参考）：") + report.score + "\r\n"},
      {1, "----------------------" + G("基本信息") + "--------------------------------\r\n"},
      {2, G("姓名：林小明") + "\r\n"},
      {19, "----------------------" + G("五格释义") + "--------------------------------\r\n"},
      // The section opens with the framing line before the first grid.
      {20, G("以下内容为传统姓名学的说法，属文化参考，并非对健康或命运的预测。") + "\r\n" +
               G("天格：乃祖先留下来的，其数理对人影响不大。") + "\r\n\r\n"},
      {22, G("人格：又称主运，是整个姓名的中心点，姓名学多以人格推断一生的运势。") + "\r\n\r\n"},
      {24, G("地格：由名字全部笔画数构成，称为前运，旧说主管中年以前的活动力。") + "\r\n\r\n"},
      {26, G("总格：又称后运，旧说主中年至晚年的运势。") + "\r\n\r\n"},
      {28, G("外格：又称副运，旧说用来看人缘与外来的助力。") + "\r\n\r\n"},
      {30, "----------------------" + G("星座解释") + "--------------------------------\r\n"},
  };
  for (const auto& [index, text] : rows) EXPECT_EQ(report.runs[index].text, text) << "row " << index + 1;
}

TEST(EvaluateName, RowsFollowTheComputedValues) {
  const EvaluationReport report = Evaluate("欧阳", "小明");
  const FiveGrids& g = report.grids;
  const ThreeTalentNumbers& t = report.talents;
  const auto n = [](int value) { return std::to_string(value); };
  EXPECT_EQ(report.runs[17].text, G("五格：天格(") + n(g.heaven) + G(") 人格(") + n(g.person) + G(") 地格(") +
                                      n(g.earth) + G(") 外格(") + n(g.outer) + G(") 总格(") + n(g.total) + ")\r\n");
  EXPECT_EQ(report.runs[18].text,
            G("三才：天才(") + n(t.heaven) + G(")→人才(") + n(t.person) + G(")→地才(") + n(t.earth) + ")\r\n\r\n\r\n");
  EXPECT_EQ(report.runs[4].text, G("农历日期：") + n(report.lunar.year) + G("年") + n(report.lunar.month) + G("月") +
                                     n(report.lunar.day) + G("日") + "\r\n");
  // Explanations in the order heaven, person, earth, total, outer.
  EXPECT_EQ(report.runs[21].text, NumerologyBlock(g.heaven));
  EXPECT_EQ(report.runs[23].text, NumerologyBlock(g.person));
  EXPECT_EQ(report.runs[25].text, NumerologyBlock(g.earth));
  EXPECT_EQ(report.runs[27].text, NumerologyBlock(g.total));
  EXPECT_EQ(report.runs[29].text, NumerologyBlock(g.outer));
}

// Row indexes of the chart rows, with and without the three name rows.
struct ChartRows {
  int zodiac = 5, pillars = 6, eight = 7, pillarElements = 8, nayin = 9;
  int elementText, counts, missing, favourable;
  explicit ChartRows(bool nameRows)
      : elementText(nameRows ? 13 : 10),
        counts(elementText + 1),
        missing(elementText + 2),
        favourable(elementText + 3) {}
};

TEST(EvaluateName, ChartRowsAreTheChartWindowLines) {
  struct Case {
    BirthTime birth;
    std::string missing;  // UTF-8
  };
  const std::vector<Case> cases = {
      {{2015, 1, 1, 8}, "金  "},
      {{2008, 1, 3, 2}, ""},  // all five elements present
      {{2000, 5, 3, 8}, "木  火  "},
      {{1990, 1, 24, 20}, "金  水  "},
  };
  for (const Case& c : cases) {
    for (const char* given : {"明", "小国明"}) {
      const EvaluationReport report = Evaluate("林", given, c.birth);
      SCOPED_TRACE(std::to_string(c.birth.year) + "-" + std::to_string(c.birth.month) + "-" +
                   std::to_string(c.birth.day) + " " + given);
      const ChartRows row(std::string(given) == "明");
      const ChartLines lines = ComputeChartLines(c.birth, report.chart);
      EXPECT_EQ(report.chart.missingText, G(c.missing));
      EXPECT_EQ(report.runs[row.zodiac].text, lines.zodiac);
      EXPECT_EQ(report.runs[row.zodiac].text, G("属相：") + report.zodiac + "\r\n");
      EXPECT_EQ(report.runs[row.pillars].text, lines.pillars);
      EXPECT_EQ(report.runs[row.eight].text, lines.eightCharacters);
      EXPECT_EQ(report.runs[row.pillarElements].text, lines.pillarElements);
      EXPECT_EQ(report.runs[row.nayin].text, lines.nayin);
      EXPECT_EQ(report.runs[row.elementText].text, lines.elementText);
      EXPECT_EQ(report.runs[row.counts].text, lines.counts);
      EXPECT_EQ(report.runs[row.missing].text, lines.missing);
      EXPECT_EQ(report.runs[row.favourable].text, lines.favourable);
      // The missing and favourable rows spelled out.
      EXPECT_EQ(report.runs[row.missing].text, G("五行缺：" + c.missing) + "\r\n");
      EXPECT_EQ(report.runs[row.favourable].text,
                c.missing.empty() ? G("此喜用神：生辰八字不缺") + "\r\n" : G("此喜用神为:" + c.missing) + "\r\n");
      EXPECT_EQ(report.runs[row.pillarElements].text.substr(G("五行：").size()),
                report.runs[row.elementText].text.substr(G("五行： ").size()));
    }
  }
}

// The strokes row reads the family name in traditional form and the given
// name as typed: 陈 is 陳 (10 report strokes), 国 stays 国 (11).
TEST(EvaluateName, NameRowsUseTraditionalFamilyAndTypedGivenName) {
  const EvaluationReport report = Evaluate("陈", "国");
  EXPECT_EQ(report.runs[3].text, G("姓名（繁体）：陳國") + "\r\n");
  EXPECT_EQ(report.runs[11].text, G("名字笔画：10—11") + "\r\n");

  const EvaluationReport two = Evaluate("欧阳", "小明");
  EXPECT_EQ(two.runs[11].text, G("名字笔画：") + StrokeCountsText(G("歐陽")) + G("—") + StrokeCountsText(G("小")) +
                                   G("—") + StrokeCountsText(G("明")) + "\r\n");
}

// The sounds row speaks the name as a name: family names by their reading as
// family names, given characters by their customary reading. The elements
// row falls back to the simplified family character when the traditional
// one has no element (張, 陳, 歐陽 have none; 国 has one of its own).
TEST(EvaluateName, NameRowsReadTheNameAsANameAndFindTheFamilyElement) {
  struct Case {
    const char* family;
    const char* given;
    const char* sounds;
    const char* elements;
  };
  const std::vector<Case> cases = {
      {"单", "中", "名字音韵：shàn—zhōng", nullptr},
      {"曾", "乐乐", "名字音韵：zēng—lè—lè", nullptr},
      {"尉迟", "行", "名字音韵：yùchí—xíng", nullptr},
      {"林", "小明", "名字音韵：lín—xiǎo—míng", "名字五行：木—金—水"},
      {"张", "伟", "名字音韵：zhāng—wěi", "名字五行：火—土"},
      {"陈", "国", "名字音韵：chén—guó", "名字五行：火—木"},
      {"欧阳", "小明", "名字音韵：ōuyáng—xiǎo—míng", "名字五行：土-土—金—水"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + c.given);
    const EvaluationReport report = Evaluate(c.family, c.given);
    EXPECT_EQ(U(report.runs[10].text), std::string(c.sounds) + "\r\n");
    if (c.elements) {
      EXPECT_EQ(U(report.runs[12].text), std::string(c.elements) + "\r\n");
    }
  }
}

TEST(EvaluateName, ScoreUsesTheChartsFirstMissingElement) {
  // 2000-5-3 hour 8 misses 木 and 火; 杰 is 木, 明 水.
  const BirthTime birth{2000, 5, 3, 8};
  EvaluationContext context = StartUpContext();
  context.flags.lastRunGivenLength = 2;
  EXPECT_EQ(Evaluate("林", "小杰", birth, context).score, "100");
  EXPECT_LE(std::stoi(Evaluate("林", "国明", birth, context).score), 99);
  // Outside the calendar's range every element is missing, 金 first, and
  // year 0 puts the raw score far below zero: the rule lifts it to 100 when
  // the last character is 金 (小) after a run, and leaves it alone before any run.
  const BirthTime outOfRange{0, 0, 0, 0};
  ASSERT_EQ(Evaluate("林", "明小", outOfRange, context).chart.missingText.substr(0, 2), G("金"));
  EXPECT_EQ(Evaluate("林", "明小", outOfRange, context).score, "100");
  context.flags.lastRunGivenLength = 0;
  EXPECT_EQ(Evaluate("林", "明小", outOfRange, context).score,
            std::to_string(BaseScore(ComputeFiveGrids(G("林"), G("明小"))) - 1956));
}

TEST(EvaluateName, GridAboveEightyOne) {
  // 欧 15 + 阳 17 + 鳄 27 + 骧 27: total 86, no numerology entry.
  const EvaluationReport report = Evaluate("欧阳", "鳄骧");
  EXPECT_EQ(report.grids.total, 86);
  EXPECT_EQ(report.runs[27].text, NumerologyBlock(86));
  EXPECT_TRUE(StartsWith(report.runs[27].text, "()\r\n"));
  EXPECT_TRUE(StartsWith(report.runs[25].text, G("第54数理(")));
}

TEST(EvaluateName, CompleteReportMatchesTheFixture) {
  std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tests/evaluation/data/report_lin_xiaoming.gbk",
                     std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const EvaluationReport report = Evaluate("林", "小明");
  EXPECT_EQ(ReportText(report), expected);
  EXPECT_EQ(report.score, "96");
  EXPECT_EQ(report.runs.size(), 32u);
}

TEST(NumerologyBlock, NumbersWithoutEntryGiveOnlyTheLiterals) {
  const std::string literals =
      "()\r\n" + G("基业：") + "\r\n" + G("家庭：") + "\r\n" + G("健康：") + "\r\n" + G("含义") + "\r\n\r\n";
  for (int number : {0, -1, 82, 100, INT_MIN, INT_MAX}) EXPECT_EQ(NumerologyBlock(number), literals) << number;
}

TEST(EvaluateName, ConstellationComesFromTheEvaluationPageTexts) {
  struct Case {
    std::string month, day;
    int monthValue, dayValue;
  };
  const std::vector<Case> cases = {
      {"3", "21", 3, 21}, {"12", "22", 12, 22}, {"", "", 0, 0},
      {"abc", "5", 0, 5}, {"13", "-5", 13, -5}, {"99999999999", "1", INT_MAX, 1},
  };
  for (const Case& c : cases) {
    EvaluationContext context = StartUpContext();
    context.evaluationMonth = c.month;
    context.evaluationDay = c.day;
    // The birth moment says August; the row ignores it.
    const EvaluationReport report = Evaluate("林", "小明", BirthTime{1995, 8, 20, 8}, context);
    EXPECT_EQ(report.runs.back().text, LookUpConstellation(c.monthValue, c.dayValue) + "\r\n\r\n")
        << c.month << "/" << c.day;
  }
}

// The score row after a fixed-character run: a row's own score text, or the
// computed score when no row was asked about; the birth-date adjustment
// always comes from the birth time of the report itself.
TEST(EvaluateName, ScoreRowFollowsTheRequest) {
  const std::string computed = "96";  // 林小明 on 2015-1-1
  const std::string laterDate = std::to_string(79 + BirthDateAdjustment(1995, 8, 20));
  ASSERT_NE(laterDate, computed);
  struct Case {
    const char* what;
    bool fixedCharacterUsed;
    std::optional<std::string> rowScore;
    BirthTime birth;
    std::string score;
  };
  const std::vector<Case> cases = {
      {"row after a fixed-character run", true, G("92分"), kStartUpBirth, G("92分")},
      {"analyse button after a fixed-character run", true, std::nullopt, kStartUpBirth, computed},
      {"analyse button, no fixed-character run", false, std::nullopt, kStartUpBirth, computed},
      {"analyse button with its own date", false, std::nullopt, BirthTime{1995, 8, 20, 8}, laterDate},
      {"row, no fixed-character run", false, G("92分"), BirthTime{1995, 8, 20, 8}, laterDate},
  };
  for (const Case& c : cases) {
    EvaluationContext context = StartUpContext();
    context.flags.fixedCharacterUsed = c.fixedCharacterUsed;
    const std::optional<std::string_view> rowScore =
        c.rowScore ? std::optional<std::string_view>(*c.rowScore) : std::nullopt;
    const EvaluationReport report = EvaluateName(G("林"), G("小明"), c.birth, rowScore, context);
    EXPECT_EQ(report.score, c.score) << c.what;
    EXPECT_EQ(report.runs.front().text, G("名字总分（仅供参考）：") + c.score + "\r\n") << c.what;
  }
}

TEST(EvaluateName, AnyBytesAndAnyFieldsGiveAReport) {
  std::mt19937 random(7);
  std::string noise(10000, '\0');
  for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
  const std::vector<std::string> names = {"",      "\x81",         G("林") + "\xC3",       std::string(10000, '\xB0'),
                                          noise,   noise + "\xFE", std::string("\0\0", 2), G("乕乚"),
                                          "[]\r\n"};
  const std::vector<std::string> fields = {"", "abc", "-5", "99999999999", "-99999999999"};
  const std::vector<BirthTime> births = {{0, 0, 0, 0},
                                         {-5, -5, -5, -5},
                                         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
                                         {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
                                         {2015, 13, 32, 24}};
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& family = names[i];
    const std::string& given = names[(i + 3) % names.size()];
    const std::string& field = fields[i % fields.size()];
    EvaluationContext context;
    context.evaluationMonth = field;
    context.evaluationDay = field;
    context.flags.lastRunGivenLength = static_cast<int>(i % 3);
    const EvaluationReport report = EvaluateName(family, given, births[i % births.size()], field, context);
    const EvaluationReport noRow = EvaluateName(family, given, births[i % births.size()], std::nullopt, context);
    EXPECT_FALSE(noRow.score.empty());
    EXPECT_GE(report.runs.size(), 29u);
    EXPECT_TRUE(StartsWith(report.runs[2].text, G("姓名：") + family + given));
  }
}

}  // namespace
}  // namespace velmora
