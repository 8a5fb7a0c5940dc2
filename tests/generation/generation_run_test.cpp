/*
 * Drives RunGeneration end to end against a PlainGenerationPage, which records messages, result
 * and candidate rows, button states and event passes, using encrypted libraries written to a
 * temporary directory. A fixed seed makes the draws repeatable. The page's onEvents hook runs at
 * each pause between candidates, where tests change fields or call StopGeneration, and onResultRow
 * sees each listed row. The cases cover the checks made before a run starts, libraries that cannot
 * serve, the fixed-character slot, scores against ScoreCandidate, the end conditions, the
 * candidate threshold, the clock seed, and copying and clearing the candidate list.
 */
#include "generation/generation_run.h"

#include <gtest/gtest.h>

#include <set>

#include "generation/candidate_score.h"
#include "generation/character_library.h"
#include "generation/plain_page.h"
#include "knowledge/elements.h"
#include "test_support.h"

namespace velmora {
namespace {

using testing::G;
using testing::LibraryDirectory;

// Rows have the form name[score unit]; everything before the first '[' is the name.
std::string NameOf(const std::string& row) { return row.substr(0, row.find('[')); }

int64_t ScoreOf(const std::string& row) {
  const size_t open = row.find('[');
  // Skips the '[' and leaves off the three bytes after the digits; for a row with four name bytes
  // and score 92, '[' sits at 4, the size is 10, and substr(5, 10 - 4 - 4) reads "92".
  return std::stoll(row.substr(open + 1, row.size() - open - 4));
}

// Ten characters: enough for a run to list names without long duplicate streaks.
std::string TenCharacters() {
  std::string text;
  for (const char* c : {"安", "波", "成", "德", "恩", "芳", "光", "海", "佳", "康"}) {
    // CR LF is the only break the library splitter knows, and no trailing break is added because
    // it would create an empty entry.
    if (!text.empty()) text += "\r\n";
    text += G(c);
  }
  return text;
}

// Each test starts with ten male characters and one female character; Run uses seed 12345 unless
// it is given one, and nullopt takes the seed from the page's clock instead.
class GenerationRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteMale(TenCharacters());
    dir.WriteFemale(G("丽"));
  }
  RunOutcome Run(std::optional<uint32_t> seed = 12345) { return RunGeneration(page, dir.Settings(), seed); }

  LibraryDirectory dir;
  PlainGenerationPage page;
};

TEST_F(GenerationRun, StartChecksShowTheirMessageAndStartNothing) {
  struct Case {
    const char* what;
    bool option;
    const char* fixed;
    const char* family;
    const char* message;
    bool flagSet;
  };
  // The fixed-character check comes before the family-name check only while the option is on, and
  // blanks count as empty; fixedCharacterUsed reports the option whichever check fails.
  const std::vector<Case> cases = {
      {"empty fixed character comes first", true, "", "", "请填写固定字", true},
      {"empty fixed character", true, "", "林", "请填写固定字", true},
      {"empty family name, option on", true, "德", "", "请填写姓氏", true},
      {"empty family name, option off", false, "", "", "请填写姓氏", false},
      {"blank fixed character", true, "  ", "林", "请填写固定字", true},
      {"blank family name", false, "", "   ", "请填写姓氏", false},
  };
  for (const auto& test : cases) {
    PlainGenerationPage fresh;
    fresh.SetChecked(PageCheckBox::FixedCharacter, test.option);
    fresh.SetField(PageField::FixedCharacter, G(test.fixed));
    fresh.SetField(PageField::FamilyName, G(test.family));
    // The leftover row shows whether the check ran before the result list was cleared.
    fresh.AppendResultRow(G("林旧[1分]"));
    const RunOutcome outcome = RunGeneration(fresh, dir.Settings(), 1);
    ASSERT_EQ(fresh.Messages().size(), 1U) << test.what;
    EXPECT_EQ(fresh.Messages()[0].text, G(test.message)) << test.what;
    EXPECT_EQ(fresh.Messages()[0].icon, MessageIcon::Information) << test.what;
    EXPECT_EQ(outcome.fixedCharacterUsed, test.flagSet) << test.what;
    EXPECT_EQ(outcome.candidates, 0) << test.what;
    EXPECT_EQ(outcome.lastGivenLength, 0) << test.what;
    EXPECT_TRUE(fresh.StartButtonEnabled()) << test.what;
    EXPECT_FALSE(fresh.StopButtonEnabled()) << test.what;
    // Before the result list is cleared and the birth time is handed over.
    EXPECT_EQ(fresh.ResultRows().size(), 1U) << test.what;
    EXPECT_FALSE(outcome.birthTime.has_value()) << test.what;
  }
}

TEST_F(GenerationRun, LibraryThatCannotServeStopsTheRunAfterClearingTheResults) {
  const std::string unreadable = G("无法读取 无法生成");
  struct Case {
    const char* what;
    const char* sex;
    std::function<void(const LibraryDirectory&)> prepare;
    const char* message;
  };
  // Each case damages one library in a fresh directory; any sex text other than 男 selects the
  // female file.
  const std::vector<Case> cases = {
      {"male missing", "男", [](const LibraryDirectory& d) { std::filesystem::remove(d.Path() / "zm.fne"); },
       "字库男不存在 无法生成"},
      {"female missing", "女", [](const LibraryDirectory& d) { std::filesystem::remove(d.Path() / "zw.fne"); },
       "字库女不存在 无法生成"},
      {"any other sex text selects the female library", "",
       [](const LibraryDirectory& d) { std::filesystem::remove(d.Path() / "zw.fne"); }, "字库女不存在 无法生成"},
      {"male tampered", "男", [](const LibraryDirectory& d) { d.WriteBytes("zm.fne", "VMLB\x01\x02 not a library"); },
       "字库男无法读取 无法生成"},
      {"female under the male password", "女",
       [](const LibraryDirectory& d) { d.WriteLibrary("zw.fne", G("丽"), testing::kMalePassword); },
       "字库女无法读取 无法生成"},
      {"male without entries", "男", [](const LibraryDirectory& d) { d.WriteMale("  "); }, "字库男无法读取 无法生成"},
      {"female far too large", "女",
       [](const LibraryDirectory& d) { std::filesystem::resize_file(d.Path() / "zw.fne", kMaxLibraryFileBytes + 1); },
       "字库女文件超过16MB，不是字库文件 无法生成"},
  };
  for (const auto& test : cases) {
    LibraryDirectory local;
    local.WriteMale(G("甲"));
    local.WriteFemale(G("丽"));
    test.prepare(local);
    PlainGenerationPage fresh;
    fresh.SetField(PageField::Sex, G(test.sex));
    fresh.SetField(PageField::BirthYear, "2001");
    fresh.SetField(PageField::BirthHour, "23");
    // Both lists are filled beforehand, so the test can tell that a library failure clears the
    // results but leaves the candidate list alone.
    fresh.AppendResultRow(G("林旧[1分]"));
    fresh.AppendCandidateRow(G("林旧[1分]"));
    const RunOutcome outcome = RunGeneration(fresh, local.Settings(), 1);
    ASSERT_EQ(fresh.Messages().size(), 1U) << test.what;
    EXPECT_EQ(fresh.Messages()[0].text, G(test.message)) << test.what;
    // Library failures show no icon, unlike the Information icon of the start checks.
    EXPECT_EQ(fresh.Messages()[0].icon, MessageIcon::None) << test.what;
    EXPECT_TRUE(fresh.ResultRows().empty()) << test.what;
    EXPECT_EQ(fresh.Candidates().size(), 1U) << test.what;
    EXPECT_TRUE(fresh.StartButtonEnabled()) << test.what;
    EXPECT_FALSE(fresh.StopButtonEnabled()) << test.what;
    // The birth fields are still read and handed back even though nothing is generated.
    ASSERT_TRUE(outcome.birthTime.has_value()) << test.what;
    EXPECT_EQ(outcome.birthTime->year, 2001) << test.what;
    EXPECT_EQ(outcome.birthTime->hour, 23) << test.what;
    EXPECT_EQ(outcome.candidates, 0) << test.what;
  }
}

TEST_F(GenerationRun, FixedCharacterTakesItsPositionInEveryLength) {
  struct Case {
    const char* length;
    const char* position;
    const char* name;
    int lastGivenLength;  // 0: three-character names report none
  };
  // With only 甲 in the library every free slot draws 甲, so each case shows where 德 lands. For
  // length 1 the fixed character does not appear. For length 2, position 3 acts like position 2.
  // For length 3, each position is used as given.
  const std::vector<Case> cases = {
      {"1", "1", "林甲", 1},   {"1", "3", "林甲", 1},     {"2", "1", "林德甲", 2},   {"2", "2", "林甲德", 2},
      {"2", "3", "林甲德", 2}, {"3", "1", "林德甲甲", 0}, {"3", "2", "林甲德甲", 0}, {"3", "3", "林甲甲德", 0},
  };
  for (const auto& test : cases) {
    LibraryDirectory local;
    local.WriteMale(G("甲"));
    PlainGenerationPage fresh;
    fresh.SetChecked(PageCheckBox::FixedCharacter, true);
    fresh.SetField(PageField::FixedCharacter, G("德"));
    fresh.SetField(PageField::GivenLength, test.length);
    fresh.SetField(PageField::FixedPosition, test.position);
    const RunOutcome outcome = RunGeneration(fresh, local.Settings(), 1);
    ASSERT_EQ(fresh.ResultRows().size(), 1U);
    EXPECT_EQ(NameOf(fresh.ResultRows()[0]), G(test.name)) << test.length << "/" << test.position;
    EXPECT_TRUE(outcome.fixedCharacterUsed);
    EXPECT_EQ(outcome.lastGivenLength, test.lastGivenLength) << test.length;
  }
}

// The fixed slot is drawn and thrown away, so the other slots see the same
// draws as a run without the option.
TEST_F(GenerationRun, FixedSlotStillConsumesItsDraw) {
  Run(99);
  const std::vector<std::string> free = page.ResultRows();
  PlainGenerationPage fixedPage;
  fixedPage.SetChecked(PageCheckBox::FixedCharacter, true);
  fixedPage.SetField(PageField::FixedCharacter, G("德"));
  fixedPage.SetField(PageField::FixedPosition, "1");
  RunGeneration(fixedPage, dir.Settings(), 99);
  ASSERT_FALSE(fixedPage.ResultRows().empty());
  // Each fixed row's second given character is the second draw of the same
  // candidate of the free run; candidates that were duplicates in one run
  // only shift the listing, so compare the first row.
  const std::string freeFirst = NameOf(free[0]);
  const std::string fixedFirst = NameOf(fixedPage.ResultRows()[0]);
  // Bytes 2 and 3 hold the first given character after the two-byte family name, and bytes 4 and 5
  // hold the second; with position 1 fixed, the second must match the free run's.
  EXPECT_EQ(fixedFirst.substr(2, 2), G("德"));
  EXPECT_EQ(fixedFirst.substr(4, 2), freeFirst.substr(4, 2));
}

TEST_F(GenerationRun, EveryListedScoreFollowsTheInputsReadForItsCandidate) {
  // Starts with three-character given names, so the switch to length 2 at the tenth pause shows in
  // each row's length.
  page.SetField(PageField::GivenLength, "3");
  std::vector<int> lengthsSoFar;
  // Each pause pushes the reported length before the change made at the tenth pass takes effect.
  page.onEvents = [&lengthsSoFar](PlainGenerationPage& p) {
    lengthsSoFar.push_back(p.SoFar().lastGivenLength);
    // Changes made during the pause apply from the next candidate on.
    if (p.EventPasses() == 10) {
      p.SetField(PageField::BirthYear, "1990");
      p.SetField(PageField::GivenLength, "2");
    }
  };
  std::vector<bool> afterChange;
  // A row listed once ten passes have happened belongs to a candidate made with the changed
  // fields.
  page.onResultRow = [this, &afterChange](std::string_view) { afterChange.push_back(page.EventPasses() >= 10); };
  const RunOutcome outcome = Run();
  // The test takes the page's birth time before the change as 2015-01-01 hour 8 and uses the first
  // two bytes of that chart's missing-element text for every row, so only the year and the length
  // differ after the change.
  const BirthChart birthChart = ComputeBirthChart(BirthTime{2015, 1, 1, 8});
  const std::string missing = birthChart.missingText.substr(0, 2);
  ASSERT_EQ(afterChange.size(), page.ResultRows().size());
  ASSERT_FALSE(afterChange.front());
  ASSERT_TRUE(afterChange.back());
  for (size_t i = 0; i < page.ResultRows().size(); ++i) {
    const std::string& row = page.ResultRows()[i];
    const std::string name = NameOf(row);
    const std::string family = name.substr(0, 2);
    const std::string given = name.substr(2);
    // Two bytes per character: 6 bytes before the change and 4 after.
    EXPECT_EQ(given.size(), afterChange[i] ? 4U : 6U) << i;
    CandidateInputs inputs;
    inputs.familyName = family;
    inputs.givenName = given;
    inputs.missingElement = missing;
    inputs.givenLength = static_cast<int>(given.size() / 2);
    inputs.year = afterChange[i] ? 1990 : 2015;
    inputs.month = 1;
    inputs.day = 1;
    EXPECT_EQ(ScoreOf(row), ScoreCandidate(inputs).score) << i;
  }
  EXPECT_EQ(outcome.lastGivenLength, 2);
  // Each pause already tells the length of the candidate just made.
  ASSERT_GT(lengthsSoFar.size(), 11U);
  // Three-character candidates report 0; index 9 is the tenth pause, recorded before the change,
  // and index 10 follows the first candidate made with length 2.
  EXPECT_EQ(lengthsSoFar[9], 0);
  EXPECT_EQ(lengthsSoFar[10], 2);
}

TEST_F(GenerationRun, FiveHundredDuplicatesInARowDoNotEndTheRunTheNextDoes) {
  LibraryDirectory local;
  local.WriteMale(G("甲"));
  // With only 甲, every candidate after the first is the same name: 1 listed + 500 duplicates + 1
  // that ends the run = 502 candidates, with a pause after each but the last, 501.
  const RunOutcome outcome = RunGeneration(page, local.Settings(), 5);
  // One listed name, 500 duplicates that pass, the 501st ends the run.
  EXPECT_EQ(page.ResultRows().size(), 1U);
  EXPECT_EQ(outcome.candidates, 502);
  EXPECT_EQ(page.EventPasses(), 501);
  EXPECT_TRUE(page.StartButtonEnabled());
  EXPECT_FALSE(page.StopButtonEnabled());
}

TEST_F(GenerationRun, RunEndsAfterFiveThousandCandidates) {
  // 94 characters give 830,584 three-character names: no long duplicate streak.
  std::string text;
  // Trail bytes 0xA1 to 0xFE give 94 two-byte entries under one lead byte.
  for (int trail = 0xA1; trail <= 0xFE; ++trail) {
    if (!text.empty()) text += "\r\n";
    text += '\xB0';
    text += static_cast<char>(trail);
  }
  dir.WriteMale(text);
  page.SetField(PageField::GivenLength, "3");
  const RunOutcome outcome = Run();
  EXPECT_EQ(outcome.candidates, 5000);
  // Here the last candidate is still followed by a pause, unlike the run ended by duplicates,
  // where 502 candidates gave 501 passes.
  EXPECT_EQ(page.EventPasses(), 5000);
  EXPECT_TRUE(page.StartButtonEnabled());
  EXPECT_FALSE(page.StopButtonEnabled());
}

// StopGeneration swaps the buttons at once, but the run makes one more candidate, 4 in all after 3
// pauses, and then ends without another pause.
TEST_F(GenerationRun, StopTakesEffectAfterOneMoreCandidate) {
  bool swappedAtOnce = false;
  page.onEvents = [&swappedAtOnce](PlainGenerationPage& p) {
    if (p.EventPasses() == 3) {
      StopGeneration(p);
      swappedAtOnce = p.StartButtonEnabled() && !p.StopButtonEnabled();
    }
  };
  const RunOutcome outcome = Run();
  EXPECT_TRUE(swappedAtOnce);
  EXPECT_EQ(outcome.candidates, 4);
  EXPECT_EQ(page.EventPasses(), 3);
  EXPECT_TRUE(page.StartButtonEnabled());
  EXPECT_FALSE(page.StopButtonEnabled());
}

TEST_F(GenerationRun, ButtonsSwapForTheRunOnly) {
  bool runningDuringEvents = false;
  // Stopping at the first pause shows that the buttons are swapped while the run is going and that
  // a stopped run shows no message.
  page.onEvents = [&runningDuringEvents](PlainGenerationPage& p) {
    runningDuringEvents = !p.StartButtonEnabled() && p.StopButtonEnabled();
    StopGeneration(p);
  };
  Run();
  EXPECT_TRUE(runningDuringEvents);
  EXPECT_TRUE(page.Messages().empty());
}

TEST_F(GenerationRun, ThresholdIsInclusiveAndAnEmptyBoxLetsEveryNameIn) {
  LibraryDirectory local;
  local.WriteMale(G("甲"));
  // A one-character library yields one name, whose score becomes the threshold. Rows reach the
  // candidate list only with the box checked and a score at or above the threshold; an empty or
  // non-numeric threshold lets every name in.
  PlainGenerationPage probe;
  RunGeneration(probe, local.Settings(), 1);
  ASSERT_EQ(probe.ResultRows().size(), 1U);
  const int64_t score = ScoreOf(probe.ResultRows()[0]);
  ASSERT_GT(score, 0);

  struct Case {
    std::string threshold;
    bool box;
    size_t candidates;
  };
  const std::vector<Case> cases = {
      {std::to_string(score), true, 1},
      {std::to_string(score + 1), false, 0},
      {std::to_string(score + 1), true, 0},
      {"", true, 1},
      {"", false, 0},
      {"abc", true, 1},
  };
  for (const auto& test : cases) {
    PlainGenerationPage fresh;
    fresh.SetField(PageField::Threshold, test.threshold);
    fresh.SetChecked(PageCheckBox::Candidates, test.box);
    RunGeneration(fresh, local.Settings(), 1);
    EXPECT_EQ(fresh.Candidates().size(), test.candidates) << test.threshold << " " << test.box;
  }
}

TEST_F(GenerationRun, CandidateListKeepsRowsAcrossRunsAndDuplicatesChangeNothing) {
  LibraryDirectory local;
  local.WriteMale(G("甲"));
  page.SetField(PageField::Threshold, "");
  // Each run with only 甲 lists one row; the second run clears the results first, while the
  // candidate list keeps the first run's row beside the second's.
  RunGeneration(page, local.Settings(), 1);
  RunGeneration(page, local.Settings(), 2);
  EXPECT_EQ(page.ResultRows().size(), 1U);  // every run starts empty, duplicates add nothing
  EXPECT_EQ(page.Candidates().size(), 2U);  // once per run
  EXPECT_EQ(page.Candidates()[0], page.Candidates()[1]);
}

// A clock-seeded run must match a run given the ticks plus the date spelt as one number. Year,
// month and day are joined as text, so 2015, 1, 1 gives 201511 and 1000 + 201511 = 202511. The sum
// is unsigned 32-bit, so 0xFFFFFFFF + 201511 wraps to 201510, and empty fields give "000", which
// is 0.
TEST_F(GenerationRun, SameSeedSameRowsAndTheClockSeedSpellsTheDate) {
  struct Case {
    const char* year;
    const char* month;
    const char* day;
    uint32_t ticks;
    uint32_t seed;
  };
  const std::vector<Case> cases = {
      {"2015", "1", "1", 1000, 1000 + 201511},
      {"2015", "12", "25", 7, 7 + 20151225},
      {"2015", "1", "1", 0xFFFFFFFFU, 201510},              // the sum wraps
      {"", "", "", 5, 5 + 0},                               // "000"
      {"-5", "1", "1", 3, static_cast<uint32_t>(3 - 511)},  // "-511"
      {"2147483647", "12", "31", 0, 2147483647},            // spelt number saturates
      {"-2147483648", "1", "1", 0, 0x80000000U},            // at both ends
  };
  for (const auto& test : cases) {
    PlainGenerationPage clock;
    clock.SetField(PageField::BirthYear, test.year);
    clock.SetField(PageField::BirthMonth, test.month);
    clock.SetField(PageField::BirthDay, test.day);
    clock.SetTickCount(test.ticks);
    // Both runs stop at the fortieth pause, so their rows can be compared whole.
    clock.onEvents = [](PlainGenerationPage& p) {
      if (p.EventPasses() == 40) StopGeneration(p);
    };
    RunGeneration(clock, dir.Settings(), std::nullopt);
    PlainGenerationPage seeded;
    seeded.SetField(PageField::BirthYear, test.year);
    seeded.SetField(PageField::BirthMonth, test.month);
    seeded.SetField(PageField::BirthDay, test.day);
    seeded.SetTickCount(12345);  // ignored when a seed is given
    seeded.onEvents = clock.onEvents;
    RunGeneration(seeded, dir.Settings(), test.seed);
    EXPECT_EQ(clock.ResultRows(), seeded.ResultRows()) << test.year << "-" << test.month << "-" << test.day;
    EXPECT_FALSE(clock.ResultRows().empty());
  }
}

TEST(CandidateList, CopyPutsABreakBeforeEveryRowAndConfirms) {
  PlainGenerationPage page;
  page.AppendCandidateRow(G("林小明[92分]"));
  page.AppendCandidateRow(G("林明[88分]"));
  page.AppendResultRow(G("林安[80分]"));
  // Copy puts CR LF before each row, including the first, so the clipboard text starts with a
  // break; the result list is not copied.
  CopyCandidates(page);
  EXPECT_EQ(page.Clipboard(), G("\r\n林小明[92分]\r\n林明[88分]"));
  ASSERT_EQ(page.Messages().size(), 1U);
  EXPECT_EQ(page.Messages()[0].text, G("候选名字已经复制到剪辑板"));
  EXPECT_EQ(page.Messages()[0].icon, MessageIcon::Information);

  // Clearing touches only the candidate list.
  ClearCandidates(page);
  EXPECT_TRUE(page.Candidates().empty());
  EXPECT_EQ(page.ResultRows().size(), 1U);
  // Copying an empty list does nothing at all.
  CopyCandidates(page);
  EXPECT_EQ(page.Clipboard(), G("\r\n林小明[92分]\r\n林明[88分]"));
  EXPECT_EQ(page.Messages().size(), 1U);
}

TEST(CandidateList, ClearDuringARunEmptiesTheListAndLaterRowsStillArrive) {
  LibraryDirectory dir;
  dir.WriteMale(TenCharacters());
  PlainGenerationPage page;
  page.SetField(PageField::Threshold, "");
  page.onEvents = [](PlainGenerationPage& p) {
    // Clearing at the fifth pause drops the rows collected so far; with seed 3, five rows are
    // listed by then, which is the gap asserted below, and rows listed after the clear still
    // arrive before the stop at pass eight.
    if (p.EventPasses() == 5) ClearCandidates(p);
    if (p.EventPasses() == 8) StopGeneration(p);
  };
  RunGeneration(page, dir.Settings(), 3);
  EXPECT_EQ(page.ResultRows().size() - page.Candidates().size(), 5U);
  EXPECT_FALSE(page.Candidates().empty());
}

}  // namespace
}  // namespace velmora
