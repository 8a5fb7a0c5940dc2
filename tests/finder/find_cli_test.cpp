// velmora-cli find from the outside: bad options and the JSON it prints.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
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
  const std::string command = std::string(VELMORA_CLI) + " find " + arguments + streams;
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
    for (const char* key : {"name", "given", "rank", "score", "parts", "reasons", "pinyin", "source"}) {
      EXPECT_TRUE(name.contains(key)) << key;
    }
    int sum = 0;
    for (const auto& [part, points] : name["parts"].items()) sum += points.get<int>();
    EXPECT_EQ(name["rank"].get<int>(), std::clamp(sum, 0, 100));
    EXPECT_LE(name["rank"].get<int>(), previous);
    previous = name["rank"].get<int>();
    const std::string given = name["given"];
    EXPECT_EQ(given.find("明"), std::string::npos);
    EXPECT_EQ(given.find("德"), std::string::npos);
  }
}

// A spreadsheet keys columns by header: every header is its own, and every
// row has as many fields as the header (the reasons hold commas, so they are
// quoted).
TEST(FindCommand, CsvHeadersAreDistinctAndRowsMatchThem) {
  const CliRun run = RunCli("--surname 欧阳 --sex 女 --top 5 --csv");
  ASSERT_EQ(run.status, 0);
  const auto fields = [](const std::string& line) {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
      if (c == '"') quoted = !quoted;
      else if (c == ',' && !quoted) out.emplace_back();
      else out.back() += c;
    }
    return out;
  };
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(run.out.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 6u);
  const std::vector<std::string> header = fields(lines[0]);
  EXPECT_EQ(std::set<std::string>(header.begin(), header.end()).size(), header.size()) << lines[0];
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(fields(lines[i]).size(), header.size()) << lines[i];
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
  std::map<std::string, int> places;
  for (const auto& name : b["names"]) {
    const std::string given = name["given"];
    for (size_t p = 0; p < given.size(); p += 3) ++places[std::to_string(p) + given.substr(p, 3)];
  }
  for (const auto& [place, count] : places) EXPECT_LE(count, 3) << place;
}

}  // namespace
