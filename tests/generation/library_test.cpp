/*
 * Tests how library files become character lists. SplitLibraryText trims and splits decrypted
 * text, LoadCharacterLibrary reads one sex's encrypted file through LibrarySettings and reports a
 * status, and ChooseLibraryDirectory picks where the files are looked for. Files are written into
 * a fresh LibraryDirectory under the test passwords, while the built libraries beside the test
 * programs are read with DefaultLibrarySettings. A load that fails leaves the library empty,
 * whatever its status.
 */
#include "generation/character_library.h"

#include <gtest/gtest.h>

#include <set>

#include "knowledge/elements.h"
#include "knowledge/strokes.h"
#include "test_support.h"

namespace velmora {
namespace {

using testing::G;
using testing::LibraryDirectory;

struct SplitCase {
  const char* what;
  std::string text;  // GBK
  std::vector<std::string> entries;
};

// Only the whole text loses its surrounding spaces. CR LF is the only break, and an empty line
// between breaks folds away, so two breaks give no empty entry, while three or four give one.
TEST(SplitLibraryText, TrimsWholeTextFoldsOneEmptyLineAndSplits) {
  const std::string a = G("甲");
  const std::string b = G("乙");
  const std::string c = G("丙");
  const std::vector<SplitCase> cases = {
      {"plain list", a + "\r\n" + b + "\r\n" + c, {a, b, c}},
      {"one empty line between two entries disappears", a + "\r\n\r\n" + b, {a, b}},
      {"three breaks leave one empty entry", a + "\r\n\r\n\r\n" + b, {a, "", b}},
      {"four breaks fold pairwise into two", a + "\r\n\r\n\r\n\r\n" + b, {a, "", b}},
      {"spaces around the whole text go", "  " + a + "\r\n" + b + "   ", {a, b}},
      {"spaces next to an inner entry stay", a + " \r\n " + b, {a + " ", " " + b}},
      {"a trailing break leaves an empty last entry", a + "\r\n", {a, ""}},
      {"bare LF is not a break", a + "\n" + b, {a + "\n" + b}},
      {"single entry", a, {a}},
      {"empty text has no entries", "", {}},
      {"blanks only have no entries", "    ", {}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(SplitLibraryText(test.text), test.entries) << test.what;
  }
}

TEST(LoadCharacterLibrary, LoadsTheChosenSexOnly) {
  LibraryDirectory dir;
  // zm.fne is the male file under the male test password; no female file is written.
  dir.WriteMale(G("甲") + "\r\n" + G("乙"));
  const LibraryLoadResult male = LoadCharacterLibrary(Sex::Male, dir.Settings());
  EXPECT_EQ(male.status, LibraryStatus::Loaded);
  EXPECT_EQ(male.library, (CharacterLibrary{G("甲"), G("乙")}));
  // The female file may be absent without harm to male runs.
  EXPECT_EQ(LoadCharacterLibrary(Sex::Female, dir.Settings()).status, LibraryStatus::MissingFile);
}

TEST(LoadCharacterLibrary, ReportsEveryFileThatCannotServe) {
  const std::string good = EncryptData(G("甲"), testing::kMalePassword, kLibraryAlgorithm, testing::kCheapCost).value();
  std::string tampered = good;
  // Flipping a bit of the last byte damages the end of the data; the truncated case drops that
  // byte instead.
  tampered.back() = static_cast<char>(tampered.back() ^ 1);
  struct Case {
    const char* what;
    std::string bytes;
    LibraryStatus status;
  };
  // Failed decryption gives Unreadable, including the other sex's password and unencrypted text;
  // text that decrypts but splits into no usable entry gives NoEntries.
  const std::vector<Case> cases = {
      {"tampered", tampered, LibraryStatus::Unreadable},
      {"truncated", good.substr(0, good.size() - 1), LibraryStatus::Unreadable},
      {"empty file", "", LibraryStatus::Unreadable},
      {"plain text", G("甲"), LibraryStatus::Unreadable},
      {"female password",
       EncryptData(G("甲"), testing::kFemalePassword, kLibraryAlgorithm, testing::kCheapCost).value(),
       LibraryStatus::Unreadable},
      {"no text", EncryptData("", testing::kMalePassword, kLibraryAlgorithm, testing::kCheapCost).value(),
       LibraryStatus::NoEntries},
      {"blanks only", EncryptData("   ", testing::kMalePassword, kLibraryAlgorithm, testing::kCheapCost).value(),
       LibraryStatus::NoEntries},
      {"empty entries only",
       EncryptData("\r\n\r\n\r\n", testing::kMalePassword, kLibraryAlgorithm, testing::kCheapCost).value(),
       LibraryStatus::NoEntries},
  };
  for (const auto& test : cases) {
    LibraryDirectory dir;
    dir.WriteBytes("zm.fne", test.bytes);
    const LibraryLoadResult result = LoadCharacterLibrary(Sex::Male, dir.Settings());
    EXPECT_EQ(result.status, test.status) << test.what;
    EXPECT_TRUE(result.library.empty()) << test.what;
  }
}

TEST(LoadCharacterLibrary, DirectoryInPlaceOfTheFileIsUnreadable) {
  LibraryDirectory dir;
  // A directory at the file's path counts as Unreadable, not MissingFile.
  std::filesystem::create_directory(dir.Path() / "zw.fne");
  EXPECT_EQ(LoadCharacterLibrary(Sex::Female, dir.Settings()).status, LibraryStatus::Unreadable);
}

TEST(LoadCharacterLibrary, LeavesAFileOverTheSizeLimitUnread) {
  struct Case {
    std::uintmax_t size;
    LibraryStatus status;
  };
  // Sparse files: the limit is checked before a byte is read.
  const std::vector<Case> cases = {
      {kMaxLibraryFileBytes, LibraryStatus::Unreadable},  // read, then refused by the decryption
      {kMaxLibraryFileBytes + 1, LibraryStatus::TooLarge},
      {std::uintmax_t{1} << 32, LibraryStatus::TooLarge},
  };
  for (const auto& test : cases) {
    LibraryDirectory dir;
    dir.WriteBytes("zm.fne", "");
    std::filesystem::resize_file(dir.Path() / "zm.fne", test.size);
    const LibraryLoadResult result = LoadCharacterLibrary(Sex::Male, dir.Settings());
    EXPECT_EQ(result.status, test.status) << test.size;
    EXPECT_TRUE(result.library.empty()) << test.size;
  }
}

// The files the build makes stand beside the programs, the test programs
// included, and open with the built-in passwords.
TEST(BuiltLibraries, HoldSuitableCharactersOfTheirSex) {
  // Every entry must be one two-byte code within the lead and trail ranges checked below, have a
  // stroke count above zero and a non-blank element, and occur once; sizes must lie between 800
  // for male or 550 for female and 1500.
  const LibrarySettings settings = DefaultLibrarySettings();
  std::set<std::string> both;
  for (const Sex sex : {Sex::Male, Sex::Female}) {
    const LibraryLoadResult loaded = LoadCharacterLibrary(sex, settings);
    ASSERT_EQ(loaded.status, LibraryStatus::Loaded) << LibraryFileName(sex) << " in " << settings.directory;
    // The female list is the smaller: within the stroke table few pleasant
    // characters lean no more than a little towards men (docs/libraries.md).
    EXPECT_GE(loaded.library.size(), sex == Sex::Male ? 800U : 550U) << LibraryFileName(sex);
    EXPECT_LE(loaded.library.size(), 1500U) << LibraryFileName(sex);
    std::set<std::string> distinct;
    for (const std::string& entry : loaded.library) {
      ASSERT_EQ(entry.size(), 2U);
      const auto lead = static_cast<unsigned char>(entry[0]);
      const auto trail = static_cast<unsigned char>(entry[1]);
      // GB2312's hanzi rows.
      EXPECT_TRUE(lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE) << GbkToUtf8Lossy(entry);
      EXPECT_GT(LookUpStrokeCount(entry), 0) << GbkToUtf8Lossy(entry);
      EXPECT_FALSE(TrimBlanks(LookUpElement(entry)).empty()) << GbkToUtf8Lossy(entry);
      EXPECT_TRUE(distinct.insert(entry).second) << "twice: " << GbkToUtf8Lossy(entry);
    }
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// An installed package keeps the programs in bin and the libraries in
// share/velmora; a build tree keeps both in one directory.
TEST(ChooseLibraryDirectory, BesideTheProgramFirstThenTheInstalledDataDirectory) {
  // The program's directory wins when it holds either library; share/velmora is used only when bin
  // holds neither, and with no library anywhere bin is returned. Both sides are compared after
  // lexically_normal, so a path reached through .. still matches.
  struct Case {
    const char* what;
    std::vector<std::string> files;  // relative to the root
    std::string expected;            // relative to the root
  };
  const Case cases[] = {
      {"build tree", {"bin/zm.fne", "bin/zw.fne"}, "bin"},
      {"one library beside the program is enough", {"bin/zw.fne", "share/velmora/zm.fne"}, "bin"},
      {"installed package", {"share/velmora/zm.fne", "share/velmora/zw.fne"}, "share/velmora"},
      {"nowhere: the program's own, for the missing-file message", {"share/other/zm.fne"}, "bin"},
  };
  for (const Case& c : cases) {
    LibraryDirectory root;
    std::filesystem::create_directories(root.Path() / "bin");
    for (const std::string& file : c.files) {
      std::filesystem::create_directories((root.Path() / file).parent_path());
      root.WriteBytes(file, "x");
    }
    EXPECT_EQ(ChooseLibraryDirectory(root.Path() / "bin"), (root.Path() / c.expected).lexically_normal()) << c.what;
  }
}

}  // namespace
}  // namespace velmora
