// velmora-cli run as a child process: exit codes, JSON shapes, seeded runs
// and the evaluation batch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "velmora/version.h"

namespace {

using Json = nlohmann::json;

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs velmora-cli with `args`, `input` on stdin; stdout and stderr are
// caught in files so that neither can block the other.
Outcome RunCli(const std::vector<std::string>& args, const std::string& input = "") {
  static int counter = 0;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("velmora-cli-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "in", std::ios::binary) << input;
  std::string command = Quote(VELMORA_CLI);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " <" + Quote((dir / "in").string()) + " >" + Quote((dir / "out").string()) + " 2>" +
             Quote((dir / "err").string());
  const int status = std::system(command.c_str());
  Outcome outcome;
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = ReadAll(dir / "out");
  outcome.err = ReadAll(dir / "err");
  std::filesystem::remove_all(dir);
  return outcome;
}

Json ParseJson(const Outcome& outcome) {
  Json value = Json::parse(outcome.out, nullptr, /*allow_exceptions=*/false);
  EXPECT_FALSE(value.is_discarded()) << outcome.out;
  return value;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(CliExitCodes, EachRefusalHasItsCode) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "velmora-cli-test-empty-library";
  std::filesystem::create_directories(empty);
  // A male library file far larger than any library (a sparse file; it is never read).
  const std::filesystem::path huge = std::filesystem::temp_directory_path() / "velmora-cli-test-huge-library";
  std::filesystem::create_directories(huge);
  { std::ofstream(huge / "zm.fne", std::ios::binary | std::ios::trunc); }
  std::filesystem::resize_file(huge / "zm.fne", std::uintmax_t{16} * 1024 * 1024 + 1);
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string errorMentions;
  };
  const Case cases[] = {
      {{"--help"}, 0, ""},
      {{"generate", "--help"}, 0, ""},
      {{}, 2, "subcommand"},
      {{"no-such-command"}, 2, ""},
      {{"chart", "--birth", "2015-01-01", "--hour", "8", "--no-such-option"}, 2, ""},
      {{"chart", "--birth", "2015-01-01"}, 2, "--hour"},
      {{"chart", "--birth", "2015-01-01", "--hour", "x"}, 2, "--hour"},
      {{"chart", "--birth", "2015-1", "--hour", "8"}, 2, "YYYY-MM-DD"},
      // Dates that do not exist are refused, never carried over, and named.
      {{"chart", "--birth", "2024-02-30", "--hour", "8"}, 2, "\"2024-02-30\" does not exist"},
      {{"chart", "--birth", "2024-13-01", "--hour", "8"}, 2, "\"2024-13-01\" does not exist"},
      {{"chart", "--birth", "2024-01-01", "--hour", "24"}, 2, "hour 24"},
      {{"chart", "--birth", "2024-01-01", "--hour", "8", "--minute", "60"}, 2, "minute 60"},
      {{"evaluate", "--surname", "林", "--given", "一", "--birth", "2023-02-29"}, 2, "\"2023-02-29\" does not exist"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2024-04-31"}, 2, "\"2024-04-31\" does not exist"},
      {{"find", "--surname", "林", "--sex", "女", "--birth", "2024-00-10"}, 2, "\"2024-00-10\" does not exist"},
      {{"chart", "--birth", "2024-01-01", "--hour", "8", "--place", "火星"}, 2, "not in the place table"},
      {{"chart", "--birth", "2024-01-01", "--hour", "8", "--place", "朝阳"}, 2, "北京市 朝阳区"},
      {{"chart", "--birth", "2024-01-01", "--hour", "8", "--longitude", "200"}, 2, "longitude"},
      {{"chart", "--birth", "2024-01-01", "--hour", "8", "--longitude", "90", "--place", "拉萨"}, 2, "not both"},
      {{"char", "张😀"}, 2, "GBK"},
      {{"constellation", "3", "x"}, 2, "integer"},
      {{"constellation", "3", "+-5"}, 2, "integer"},
      {{"evaluate", "--surname", "林"}, 2, "--given"},
      {{"evaluate", "--batch", "--surname", "林"}, 2, "stdin"},
      {{"evaluate", "--surname", "林", "--given", "一", "--birth", "2015-01-01", "--last-run-given-length", "3"},
       2,
       ""},
      {{"evaluate", "--surname", "林", "--given", "一", "--birth", "2015-01-01", "--sex", "boy"}, 2, "sex"},
      {{"generate", "--surname", "林", "--birth", "2015-01-01", "--sex", "x"}, 2, "sex"},
      {{"generate", "--surname", "林", "--birth", "2015-01-01", "--sex", "boy"}, 2, "sex"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--length", "0"}, 2, "--length"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--length", "4"}, 2, "--length"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--fixed", "文", "--fixed-position",
        "4"},
       2,
       "--fixed-position"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--hour", "eight"}, 2, "--hour"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--threshold", "high"},
       2,
       "--threshold"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--seed", "-1"}, 2, "--seed"},
      // Nothing a name is scored for is made up.
      {{"generate"}, 2, "--surname, --sex, --birth"},
      {{"generate", "--surname", "林", "--sex", "女"}, 2, "--birth"},
      {{"find", "--birth", "2015-01-01"}, 2, "--surname, --sex"},
      {{"find", "--surname", "林", "--sex", "女", "--birth", "2015-01-01", "--length", "3", "--with-source"},
       2,
       "two-character names only"},
      // The run itself declines: no character library where it was sent.
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--seed", "1", "--library-dir",
        empty.string()},
       1,
       "字库"},
      {{"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--seed", "1", "--library-dir",
        huge.string()},
       1,
       "字库男文件超过16MB"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const Outcome outcome = RunCli(c.args);
    EXPECT_EQ(outcome.code, c.code) << shown << "\n" << outcome.err;
    EXPECT_NE(outcome.err.find(c.errorMentions), std::string::npos) << shown << "\n" << outcome.err;
    if (c.code == 2) {
      EXPECT_TRUE(outcome.out.empty()) << shown;
    }
  }
  std::filesystem::remove_all(empty);
}

TEST(CliVersion, PrintsTheVersionAndExitsZero) {
  // Asked alone: no command is needed for it.
  const Outcome outcome = RunCli({"--version"});
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_EQ(outcome.out, std::string("velmora-cli ") + velmora::kVersion + "\n");
}

TEST(CliHelp, ListsTheExitCodesAndLinesUpItsColumns) {
  for (const char* command :
       {"evaluate", "generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "chart"}) {
    const Outcome outcome = RunCli({command, "--help"});
    EXPECT_NE(outcome.out.find("Exit codes:"), std::string::npos) << command;
    // Each option's description starts in one column: option text ends
    // within it, and no option spills onto a line of its own.
    size_t column = std::string::npos;
    for (const std::string& line : Lines(outcome.out)) {
      if (line.rfind("  -", 0) != 0) continue;
      const size_t description = line.find_first_not_of(' ', line.find("  ", 2));
      ASSERT_NE(description, std::string::npos) << command << ": " << line;
      if (column == std::string::npos) column = description;
      EXPECT_EQ(description, column) << command << ": " << line;
    }
  }
}

TEST(CliSex, AcceptedSpellingsPickTheSameLibrary) {
  const auto names = [](const std::string& sex) {
    const Outcome outcome = RunCli({"generate", "--surname", "林", "--birth", "2015-01-01", "--sex", sex, "--seed",
                                    "11", "--length", "1", "--json"});
    EXPECT_EQ(outcome.code, 0) << sex << "\n" << outcome.err;
    return ParseJson(outcome)["results"];
  };
  const Json male = names("男");
  const Json female = names("女");
  ASSERT_FALSE(male.empty());
  EXPECT_NE(male, female);
  for (const char* spelling : {"m", "M", "male", "Male"}) EXPECT_EQ(names(spelling), male) << spelling;
  for (const char* spelling : {"f", "F", "female", "FEMALE"}) EXPECT_EQ(names(spelling), female) << spelling;
}

TEST(CliGenerate, SeededRunsRepeatAndRowsCarryNameAndScore) {
  const std::vector<std::string> args = {"generate",   "--surname", "林", "--sex",    "男", "--birth",
                                         "2015-01-01", "--seed",    "7",  "--length", "2",  "--json"};
  const Outcome first = RunCli(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(RunCli(args).out, first.out);

  const Json run = ParseJson(first);
  EXPECT_EQ(run["seed"], 7);
  ASSERT_FALSE(run["results"].empty());
  for (const char* list : {"results", "candidates"}) {
    for (const Json& row : run[list]) {
      const std::string name = row["name"];
      ASSERT_TRUE(row["score"].is_number_integer()) << row;
      EXPECT_EQ(row["text"], name + "[" + std::to_string(row["score"].get<int>()) + "分]");
      EXPECT_EQ(name.rfind("林", 0), 0u) << name;
      // 林 and two given characters, three bytes each in UTF-8.
      EXPECT_EQ(name.size(), 9u) << name;
    }
  }
  for (const Json& row : run["candidates"]) EXPECT_GE(row["score"].get<int>(), 75) << row;
}

TEST(CliGenerate, AnUnseededRunReportsItsSeedSoItCanBeRepeated) {
  const Outcome fresh =
      RunCli({"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--length", "1", "--json"});
  ASSERT_EQ(fresh.code, 0) << fresh.err;
  const Json run = ParseJson(fresh);
  ASSERT_TRUE(run["seed"].is_number_unsigned()) << run["seed"];
  const std::string seed = std::to_string(run["seed"].get<uint32_t>());
  EXPECT_NE(fresh.err.find("--seed " + seed), std::string::npos) << fresh.err;

  const Outcome repeated = RunCli({"generate", "--surname", "林", "--sex", "男", "--birth", "2015-01-01", "--length",
                                   "1", "--json", "--seed", seed});
  EXPECT_EQ(ParseJson(repeated)["results"], run["results"]);
  EXPECT_TRUE(repeated.err.empty()) << repeated.err;
}

TEST(CliChart, JsonShapeWithTheLeapMonthFlag) {
  struct Case {
    const char* birth;
    bool leap;
  };
  // 2020-05-23 is the first day of the leap fourth month of 庚子.
  for (const Case& c : {Case{"2020-05-23", true}, Case{"2020-05-22", false}}) {
    const Outcome outcome = RunCli({"chart", "--birth", c.birth, "--hour", "8", "--json"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const Json chart = ParseJson(outcome);
    EXPECT_EQ(chart["lunar"]["leap"], c.leap) << c.birth;
    EXPECT_EQ(chart["lines"].size(), 9u);
    EXPECT_EQ(chart["pillars"].size(), 4u);
    int total = 0;
    for (const char* element : {"金", "木", "水", "火", "土"}) total += chart["counts"][element].get<int>();
    EXPECT_EQ(total, 8) << chart["counts"];
  }
}

// The minute turns the month at the term; the place moves the day and hour to
// true solar time; the day master's reading comes with its reasons.
TEST(CliChart, MinutePlaceAndDayMaster) {
  const auto chart = [](std::vector<std::string> args) {
    args.insert(args.begin(), "chart");
    args.push_back("--json");
    const Outcome outcome = RunCli(args);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    return ParseJson(outcome);
  };
  // 立春 2024 at 16:27:06.
  EXPECT_EQ(chart({"--birth", "2024-02-04", "--hour", "16", "--minute", "27"})["pillars"][1], "乙丑");
  EXPECT_EQ(chart({"--birth", "2024-02-04", "--hour", "16", "--minute", "28"})["pillars"][1], "丙寅");
  EXPECT_EQ(chart({"--birth", "2024-02-04", "--hour", "16", "--minute", "28"})["pillars"][0], "甲辰");

  const Json there = chart({"--birth", "2024-02-11", "--hour", "0", "--minute", "30", "--place", "乌鲁木齐"});
  EXPECT_EQ(there["time"]["trueSolar"], "2024-02-10 22:06");
  EXPECT_EQ(there["pillars"], chart({"--birth", "2024-02-10", "--hour", "22", "--minute", "6"})["pillars"]);
  EXPECT_NE(there["time"]["note"].get<std::string>().find("真太阳时 2月10日 22:06（经度 87.6°，均时差 -14 分）"),
            std::string::npos)
      << there["time"];
  EXPECT_EQ(chart({"--birth", "2024-02-11", "--hour", "8"})["time"]["assumed"], "Beijing time");

  const Json dm = chart({"--birth", "2024-02-04", "--hour", "16", "--minute", "30"});
  EXPECT_EQ(dm["day_master"]["stem"], "戊");
  EXPECT_EQ(dm["day_master"]["element"], "土");
  EXPECT_EQ(dm["day_master"]["strength"], "偏弱");
  EXPECT_EQ(dm["favourable"], Json::array({"火", "土"}));
  EXPECT_EQ(dm["unfavourable"], Json::array({"金", "木", "水"}));
  EXPECT_GE(dm["day_master"]["reasons"].size(), 5u);
  // The chart's own favourable line stays the first missing element.
  EXPECT_EQ(dm["lines"][8], "此喜用神为:水  ");

  const Json unknown = chart({"--birth", "2024-02-11", "--hour-unknown"});
  EXPECT_EQ(unknown["pillars"][3], "");
  EXPECT_EQ(unknown["day_master"]["points"], 80);
}

TEST(CliEvaluate, JsonCarriesScoreGridsChartAndLeapMonth) {
  const Outcome outcome = RunCli({"evaluate", "--surname", "林", "--given", "一二", "--birth", "2020-05-23", "--hour",
                                  "8", "--json", "--fallback", "90"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const Json report = ParseJson(outcome);
  EXPECT_TRUE(report["score"].is_number_integer());
  EXPECT_EQ(report["score_text"], std::to_string(report["score"].get<int>()));
  for (const char* key : {"three_talents", "chart", "rank"}) EXPECT_TRUE(report.contains(key)) << key;
  EXPECT_TRUE(report["chart"].contains("missing_text"));
  EXPECT_TRUE(report["rank"]["rank"].is_number_integer());
  for (const char* grid : {"heaven", "person", "earth", "outer", "total"}) {
    EXPECT_TRUE(report["grids"][grid].is_number_integer()) << grid;
  }
  EXPECT_EQ(report["lunar"]["leap"], true);
  EXPECT_EQ(report["lunar"]["month"], 4);
  ASSERT_FALSE(report["runs"].empty());
  EXPECT_EQ(report["runs"][0]["colour"], "red");
  std::string text;
  for (const Json& run : report["runs"]) text += run["text"].get<std::string>();
  EXPECT_NE(text.find("林一二"), std::string::npos);
}

// The popularity bands are the sex's own: 伟 is far more common among boys.
TEST(CliEvaluate, SexChangesThePopularity) {
  std::map<std::string, Json> bands;
  for (const char* sex : {"男", "女"}) {
    const Outcome outcome =
        RunCli({"evaluate", "--surname", "王", "--given", "伟", "--birth", "2015-01-01", "--sex", sex, "--json"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    bands[sex] = ParseJson(outcome)["insights"]["popularity"];
  }
  EXPECT_EQ(bands["男"]["characters"][0]["band"], "很常见");
  EXPECT_NE(bands["男"]["characters"][0]["band"], bands["女"]["characters"][0]["band"]);
}

// --sex picks whose figures the popularity uses: a boys' name of the recent
// reports is marked for a boy, not for a girl.
TEST(CliEvaluate, SexPicksWhoseFiguresThePopularityUses) {
  for (const char* sex : {"男", "女"}) {
    const Outcome out =
        RunCli({"evaluate", "--surname", "王", "--given", "浩宇", "--birth", "2015-01-01", "--plain", "--sex", sex});
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_EQ(out.out.find("近年热门：2021 年男孩名第 2") != std::string::npos, std::string(sex) == "男") << sex;
  }
}

TEST(CliEvaluate, InsightsFollowTheReportInEveryOutputButRawBytes) {
  const std::vector<std::string> name = {"evaluate", "--surname", "杜", "--given", "子腾", "--birth", "2015-01-01"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = name;
    args.insert(args.end(), more.begin(), more.end());
    return RunCli(args);
  };
  const Outcome json = with({"--hour", "8", "--json", "--sex", "女"});
  ASSERT_EQ(json.code, 0) << json.err;
  const Json insights = ParseJson(json)["insights"];
  EXPECT_EQ(insights["readings"], Json::array({"dù", "zǐ", "téng"}));
  EXPECT_EQ(insights["tones"], "仄仄平");
  ASSERT_FALSE(insights["homophones"].empty());
  EXPECT_EQ(insights["homophones"][0]["sounds_like"], "肚子疼");
  EXPECT_EQ(insights["glosses"].size(), 2u);
  EXPECT_TRUE(insights["popularity"]["given_name"].is_string());
  EXPECT_TRUE(insights["source"].is_null());
  // A digit typed by a Chinese input method is the same hour.
  EXPECT_EQ(with({"--hour", "８", "--json", "--sex", "女"}).out, json.out);

  const Outcome plain = with({"--hour", "8", "--plain"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const size_t section = plain.out.find("名字解读");
  ASSERT_NE(section, std::string::npos);
  EXPECT_LT(plain.out.find("杜子腾"), section);
  EXPECT_NE(plain.out.find("谐音：听来像“肚子疼”", section), std::string::npos);
  // The raw report keeps its own rows only, byte for byte as before.
  const Outcome raw = with({"--hour", "8", "--gbk"});
  EXPECT_EQ(raw.out.find("\xC3\xFB\xD7\xD6\xBD\xE2\xB6\xC1"), std::string::npos);  // 名字解读

  // A date the calendar cannot place still gets its report, with a word why.
  const Outcome early = RunCli({"evaluate", "--surname", "李", "--given", "思涵", "--birth", "1850-01-01", "--plain"});
  EXPECT_EQ(early.code, 0);
  EXPECT_NE(early.out.find("名字解读"), std::string::npos);
  EXPECT_NE(early.err.find("1900-2100"), std::string::npos) << early.err;
  EXPECT_EQ(with({"--hour", "8", "--plain"}).err, "");
}

TEST(CliEvaluate, BatchAnswersEachLineInOrderAndGoesOnAfterABadOne) {
  const std::string input =
      "林\t一二\t2015-01-01\t8\n"
      "林\t一😀\t2015-01-01\t8\n"  // no GBK form
      "just one field\n"
      "王\t五\t2020-05-23\n"   // hour left out: 0
      "\t三\t2015-01-01\t8\n"  // no family name
      "张\t三\tsoon\t8\n"
      "张\t三\t2015-01-01\tnoon\n"
      "陈\t思\t2015-01-01\t23\r\n";  // written on Windows
  const Outcome batch = RunCli({"evaluate", "--batch", "--fallback", "90"}, input);
  ASSERT_EQ(batch.code, 0) << batch.err;
  const std::vector<std::string> lines = Lines(batch.out);
  ASSERT_EQ(lines.size(), 8u) << batch.out;

  std::vector<Json> answers;
  for (size_t i = 0; i < lines.size(); ++i) {
    answers.push_back(Json::parse(lines[i]));
    EXPECT_EQ(answers[i]["line"], i + 1);
  }
  for (size_t bad : {1, 2, 4, 5, 6}) {
    EXPECT_TRUE(answers[bad]["error"].is_string()) << answers[bad];
    EXPECT_FALSE(answers[bad].contains("runs"));
  }

  // A good line answers exactly what a single call answers.
  struct Single {
    size_t line;
    std::vector<std::string> args;
  };
  const Single singles[] = {
      {0, {"--surname", "林", "--given", "一二", "--birth", "2015-01-01", "--hour", "8"}},
      {3, {"--surname", "王", "--given", "五", "--birth", "2020-05-23"}},
      {7, {"--surname", "陈", "--given", "思", "--birth", "2015-01-01", "--hour", "23"}},
  };
  for (const Single& single : singles) {
    std::vector<std::string> args = {"evaluate", "--json", "--fallback", "90"};
    args.insert(args.end(), single.args.begin(), single.args.end());
    Json expected = ParseJson(RunCli(args));
    expected["line"] = single.line + 1;
    EXPECT_EQ(answers[single.line], expected) << single.line;
  }
}

// A batch longer than the lines one worker is handed at a time: the answers
// come back in the lines' order, each the answer its line gets alone.
TEST(CliEvaluate, LongBatchKeepsTheLinesOrder) {
  const std::vector<std::string> kinds = {"林\t小明\t2015-01-01\t8", "王\t俊杰\t2020-05-23\t23", "李\t一😀\t2015-01-01",
                                          "陈\t思远\t2001-10-01\t12"};
  std::map<std::string, Json> alone;
  for (const std::string& kind : kinds) alone[kind] = ParseJson(RunCli({"evaluate", "--batch"}, kind + "\n"));
  std::string input;
  std::vector<std::string> sent;
  for (size_t i = 0; i < 700; ++i) {
    sent.push_back(kinds[(i * 7 + i / 50) % kinds.size()]);
    input += sent.back() + "\n";
  }
  const Outcome batch = RunCli({"evaluate", "--batch"}, input);
  ASSERT_EQ(batch.code, 0) << batch.err;
  const std::vector<std::string> lines = Lines(batch.out);
  ASSERT_EQ(lines.size(), sent.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    Json expected = alone[sent[i]];
    expected["line"] = i + 1;
    ASSERT_EQ(Json::parse(lines[i]), expected) << "line " << i + 1;
  }
}

TEST(CliChar, FactsAsJsonAndOneObjectPerCharacter) {
  const Outcome outcome = RunCli({"char", "张 林", "--json"});
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  const Json facts = ParseJson(outcome);
  ASSERT_EQ(facts.size(), 2u);
  EXPECT_EQ(facts[0]["character"], "张");
  EXPECT_EQ(facts[0]["strokes"], 11);
  EXPECT_EQ(facts[0]["report_strokes"], 11);
  EXPECT_EQ(facts[0]["traditional"], "張");
  EXPECT_EQ(facts[1]["character"], "林");
}

TEST(CliConstellation, SignTextAndNumbersOutsideTheCalendar) {
  const Outcome sign = RunCli({"constellation", "4", "20"});
  EXPECT_EQ(sign.code, 0);
  EXPECT_NE(sign.out.find("4月20日\n白羊座\n勇敢"), std::string::npos) << sign.out;

  const Outcome outside = RunCli({"constellation", "-1", "30", "--json"});
  ASSERT_EQ(outside.code, 0) << outside.err;
  const Json json = ParseJson(outside);
  EXPECT_EQ(json["month"], -1);
  EXPECT_EQ(json["constellation"], "");
  EXPECT_EQ(json["text"], "-1月30日\r\n\r\n");
}

}  // namespace
