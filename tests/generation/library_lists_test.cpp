// The shipped libraries against the rules their lists are chosen by: the
// exclusion files are read from the source tree, the libraries are the files
// the build made from the lists, so a list edited by hand or a stale build
// shows here.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generation/character_library.h"
#include "test_support.h"

namespace velmora {
namespace {

using testing::G;

struct Exclusion {
  std::string file;
  std::string scope;  // UTF-8 男女, 男 or 女
};

// GBK character -> where it is excluded, from tools/library_maker/exclusions.
std::map<std::string, std::vector<Exclusion>> ReadExclusions() {
  std::map<std::string, std::vector<Exclusion>> excluded;
  const std::filesystem::path dir = std::filesystem::path(VELMORA_SOURCE_DIR) / "tools/library_maker/exclusions";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string character, scope;
      std::getline(fields, character, '\t');
      std::getline(fields, scope, '\t');
      excluded[G(character)].push_back({entry.path().filename().string(), scope});
    }
  }
  return excluded;
}

bool AppliesTo(const Exclusion& exclusion, Sex sex) {
  return exclusion.scope == "男女" || exclusion.scope == (sex == Sex::Male ? "男" : "女");
}

std::set<std::string> Built(Sex sex) {
  const LibraryLoadResult loaded = LoadCharacterLibrary(sex, DefaultLibrarySettings());
  EXPECT_EQ(loaded.status, LibraryStatus::Loaded) << LibraryFileName(sex);
  return {loaded.library.begin(), loaded.library.end()};
}

TEST(LibraryLists, HoldNoExcludedCharacter) {
  const auto excluded = ReadExclusions();
  // A reader that found nothing would pass every list.
  ASSERT_GT(excluded.size(), 300U);
  for (const Sex sex : {Sex::Male, Sex::Female}) {
    for (const std::string& character : Built(sex)) {
      const auto hit = excluded.find(character);
      if (hit == excluded.end()) continue;
      for (const Exclusion& exclusion : hit->second) {
        EXPECT_FALSE(AppliesTo(exclusion, sex))
            << GbkToUtf8Lossy(character) << " is in " << LibraryFileName(sex) << " but excluded by " << exclusion.file;
      }
    }
  }
}

// Characters whose place in a list was once got wrong: a surname that is also
// a popular name character stays, the commonest surname goes, plain markers
// of the other sex stay out, and a character the figures' bars miss comes in
// through the additions.
TEST(LibraryLists, KeepOrDropTheTellingCharacters) {
  struct Case {
    const char* character;
    Sex sex;
    bool present;
  };
  const std::vector<Case> cases = {
      {"宇", Sex::Male, true},    {"扬", Sex::Male, true},    {"禹", Sex::Male, true},    {"王", Sex::Male, false},
      {"王", Sex::Female, false}, {"志", Sex::Female, false}, {"杰", Sex::Female, false}, {"擎", Sex::Female, false},
      {"婷", Sex::Male, false},   {"婷", Sex::Female, true},  {"沪", Sex::Male, false},   {"媚", Sex::Female, false},
      {"苡", Sex::Female, true},  {"苡", Sex::Male, false},   {"鹰", Sex::Female, false},
  };
  const std::set<std::string> male = Built(Sex::Male);
  const std::set<std::string> female = Built(Sex::Female);
  for (const Case& test : cases) {
    const auto& list = test.sex == Sex::Male ? male : female;
    EXPECT_EQ(list.count(G(test.character)) == 1, test.present)
        << test.character << " in " << LibraryFileName(test.sex);
  }
}

}  // namespace
}  // namespace velmora
