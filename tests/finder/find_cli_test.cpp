// velmora-cli find from the outside: bad options and the JSON it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct CliRun {
  int status = -1;
  std::string out;
};

// `streams`: which output to keep, " 2>/dev/null" for stdout, " 2>&1 >/dev/null" for stderr.
CliRun RunCli(const std::string& arguments, const char* streams = " 2>/dev/null") {
  CliRun run;
  // The inputs every search needs, where the case leaves them out.
  std::string needed;
  for (const char* option : {"--surname 林", "--sex 男", "--birth 2015-01-01"}) {
    const std::string name = std::string(option).substr(0, std::string(option).find(' '));
    if (arguments.find(name) == std::string::npos) needed += std::string(option) + " ";
  }
  const std::string command = std::string(VELMORA_CLI) + " find " + needed + arguments + streams;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(FindCommand, BadOptionsExitWithTwo) {
  const char* cases[] = {
      "--sex 中",
      "--length 4",
      "--surname ''",
      "--surname 欧阳修",
      "--fixed 德 --length 1",
      "--fixed 德 --fixed-position 3",
      "--fixed 德华",
      "--fixed-position 1",
      "--element 4=水",
      "--element 2=木头",
      "--element 3=水",
      "--element 水",
      "--element 1=",
      "--strokes -5-10",
      "--strokes 40-20",
      "--strokes abc",
      "--strokes -",
      "--popularity 常见-很常见",
      "--popularity 多",
      "--top 0",
      "--per-character -1",
      "--per-character x",
      "--json --csv",
      "--exclude-sound",
      "--exclude ab",
      "--birth 2015-13",
  };
  for (const char* arguments : cases) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_TRUE(run.out.empty()) << arguments;
    const CliRun message = RunCli(arguments, " 2>&1 >/dev/null");
    EXPECT_FALSE(message.out.empty()) << arguments;  // says what is wrong
  }
}

// A library that cannot be one is refused with the generation run's own
// message, before anything is read.
TEST(FindCommand, RefusesAMissingOrOversizedLibrary) {
  char pattern[] = "/tmp/velmora-find-XXXXXX";
  const char* dir = mkdtemp(pattern);
  ASSERT_NE(dir, nullptr);
  const std::string big = std::string(dir) + "/zm.fne";
  ASSERT_EQ(truncate(big.c_str(), 0), -1);  // not there yet
  FILE* f = fopen(big.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fclose(f);
  ASSERT_EQ(truncate(big.c_str(), 17 * 1024 * 1024), 0);  // sparse: no disk used
  const struct {
    const char* sex;
    const char* message;
  } cases[] = {{"男", "字库男文件超过16MB"}, {"女", "字库女不存在"}};
  for (const auto& c : cases) {
    const std::string arguments = std::string("--sex ") + c.sex + " --library-dir " + dir;
    EXPECT_EQ(RunCli(arguments).status, 1) << c.sex;
    EXPECT_NE(RunCli(arguments, " 2>&1 >/dev/null").out.find(c.message), std::string::npos) << c.sex;
  }
  std::remove(big.c_str());
  rmdir(dir);
}

TEST(FindCommand, JsonListsTheBestNamesWithTheirParts) {
  const CliRun run = RunCli("--surname 林 --sex 女 --top 3 --exclude 明德 --json");
  ASSERT_EQ(run.status, 0) << run.out;
  const nlohmann::json out = nlohmann::json::parse(run.out);
  EXPECT_GT(out["considered"].get<uint64_t>(), 100'000u);
  EXPECT_LE(out["kept"].get<uint64_t>(), out["considered"].get<uint64_t>());
  ASSERT_EQ(out["names"].size(), 3u);
  int previous = 101;
  for (const auto& name : out["names"]) {
    for (const char* key :
         {"name", "given", "rank", "score", "parts", "reasons", "pinyin", "tones", "band", "source", "source_book"}) {
      EXPECT_TRUE(name.contains(key)) << key;
    }
    int fromReasons = 0;
    for (const auto& reason : name["reasons"]) {
      EXPECT_TRUE(name["parts"].contains(reason["part"].get<std::string>())) << reason;
      fromReasons += reason["points"].get<int>();
    }
    int sum = 0;
    for (const auto& [part, points] : name["parts"].items()) sum += points.get<int>();
    EXPECT_EQ(name["rank"].get<int>(), std::clamp(sum, 0, 100));
    EXPECT_EQ(fromReasons, sum);
    EXPECT_LE(name["rank"].get<int>(), previous);
    previous = name["rank"].get<int>();
    const std::string given = name["given"];
    EXPECT_EQ(given.find("明"), std::string::npos);
    EXPECT_EQ(given.find("德"), std::string::npos);
  }
}

// Reads CSV as a spreadsheet does: a UTF-8 byte-order mark, CRLF records,
// quoted fields with doubled quotes. nullopt when the text breaks the form.
std::optional<std::vector<std::vector<std::string>>> ReadSpreadsheet(const std::string& text) {
  if (text.rfind("\xEF\xBB\xBF", 0) != 0) return std::nullopt;
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 3; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        rows.back().back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        rows.back().back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      rows.back().emplace_back();
    } else if (c == '\r') {
      if (i + 1 >= text.size() || text[i + 1] != '\n') return std::nullopt;
      ++i;
      rows.emplace_back(1);
    } else if (c == '\n') {
      return std::nullopt;  // a bare LF ends no record
    } else {
      rows.back().back() += c;
    }
  }
  if (quoted || rows.back() != std::vector<std::string>(1)) return std::nullopt;
  rows.pop_back();
  return rows;
}

// The window's export and this one are one writer: a spreadsheet opens it
// as UTF-8, finds a header of distinct names and as many cells in every row,
// and no text cell it would run as a formula (the reasons carry their points
// after the words).
TEST(FindCommand, CsvReadsAsASpreadsheetWould) {
  const CliRun run = RunCli("--surname 欧阳 --sex 女 --top 5 --csv");
  ASSERT_EQ(run.status, 0);
  const auto rows = ReadSpreadsheet(run.out);
  ASSERT_TRUE(rows) << run.out;
  ASSERT_EQ(rows->size(), 6u);
  const std::vector<std::string>& header = (*rows)[0];
  EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size());
  const auto column = [&](const std::string& name) {
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  ASSERT_LT(column("理由"), header.size());
  ASSERT_LT(column("综合"), header.size());
  for (size_t i = 1; i < rows->size(); ++i) {
    const std::vector<std::string>& row = (*rows)[i];
    ASSERT_EQ(row.size(), header.size());
    EXPECT_EQ(row[column("名字")].rfind("欧阳", 0), 0u);
    EXPECT_NE(row[column("理由")].find("（+"), std::string::npos) << row[column("理由")];
    int sum = 0;
    for (size_t c = 0; c < header.size(); ++c) {
      const std::string& cell = row[c];
      const bool number = !cell.empty() && cell.find_first_not_of("-0123456789") == std::string::npos;
      if (header[c].rfind("points_", 0) == 0) {
        ASSERT_TRUE(number) << header[c] << "=" << cell;
        sum += std::stoi(cell);
      }
      if (!number && !cell.empty()) {
        EXPECT_EQ(std::string("=+-@").find(cell[0]), std::string::npos) << cell;
      }
    }
    EXPECT_EQ(std::stoi(row[column("综合")]), std::clamp(sum, 0, 100));
  }
}

// Without a limit, 张's best girls' names open with 艺 a dozen times in the
// top 30; with one, the list spreads while keeping the best name first.
TEST(FindCommand, PerCharacterLimitSpreadsTheRealList) {
  const char* query = "--surname 张 --sex 女 --birth 2015-01-01 --hour 8 --top 30 --json";
  const CliRun plain = RunCli(query);
  const CliRun spread = RunCli(std::string(query) + " --per-character 3");
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(spread.status, 0);
  const nlohmann::json a = nlohmann::json::parse(plain.out);
  const nlohmann::json b = nlohmann::json::parse(spread.out);
  ASSERT_EQ(b["names"].size(), 30u);
  EXPECT_EQ(a["names"][0]["given"], b["names"][0]["given"]);
  EXPECT_EQ(a["kept"], b["kept"]);  // the limit shapes the list, it filters nothing
  // A character stands in at most three names in whichever place, and in at
  // most two of the first twenty.
  std::map<std::string, int> anywhere;
  for (size_t i = 0; i < b["names"].size(); ++i) {
    const std::string given = b["names"][i]["given"];
    for (size_t p = 0; p < given.size(); p += 3) ++anywhere[given.substr(p, 3)];
    for (const auto& [character, count] : anywhere) EXPECT_LE(count, i < 20 ? 2 : 3) << character << " by " << i;
  }
}

}  // namespace
