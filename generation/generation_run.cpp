#include "generation/generation_run.h"

#include <algorithm>
#include <charconv>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>

#include "evaluation/result_row.h"
#include "generation/candidate_score.h"
#include "generation/character_library.h"
#include "generation/generation_words.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

constexpr int kMaxCandidates = 5000;
constexpr int kMaxDuplicateStreak = 500;

using namespace words;

int32_t FieldValue(const GenerationPage& page, PageField field) { return IntegerFieldValue(page.FieldText(field)); }

// The drop-down offers "1", "2" and "3"; anything else is taken as the
// nearest of them.
int GivenLengthOf(const GenerationPage& page) {
  const int32_t value = FieldValue(page, PageField::GivenLength);
  return value <= 1 ? 1 : value >= 3 ? 3 : 2;
}

// Uniform in 0..n-1 without modulo bias (Lemire's multiply-and-reject).
uint32_t DrawIndex(std::mt19937& random, uint32_t n) {
  uint64_t product = static_cast<uint64_t>(random()) * n;
  auto low = static_cast<uint32_t>(product);
  if (low < n) {
    const uint32_t threshold = static_cast<uint32_t>(-n) % n;
    while (low < threshold) {
      product = static_cast<uint64_t>(random()) * n;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

// Tick count plus the number spelt by the date's digits side by side
// (2015-1-1 gives 201511), wrapping in 32 bits. The spelt number is read
// like any field text, so an overlong or odd one saturates instead of
// overflowing.
uint32_t ClockSeed(const GenerationPage& page) {
  const std::string spelt = std::to_string(FieldValue(page, PageField::BirthYear)) +
                            std::to_string(FieldValue(page, PageField::BirthMonth)) +
                            std::to_string(FieldValue(page, PageField::BirthDay));
  return page.TickCount() + static_cast<uint32_t>(IntegerFieldValue(spelt));
}

}  // namespace

BirthTime PageBirthTime(const GenerationPage& page) {
  BirthTime birth{FieldValue(page, PageField::BirthYear), FieldValue(page, PageField::BirthMonth),
                  FieldValue(page, PageField::BirthDay), FieldValue(page, PageField::BirthHour),
                  FieldValue(page, PageField::BirthMinute)};
  // An empty hour box is an hour not known (时辰不详): the chart keeps three pillars.
  birth.hourKnown = !TrimBlanks(page.FieldText(PageField::BirthHour)).empty();
  const std::string longitude = page.FieldText(PageField::BirthLongitude);
  double degrees = 0;
  const auto [end, error] = std::from_chars(longitude.data(), longitude.data() + longitude.size(), degrees);
  if (!longitude.empty() && error == std::errc() && end == longitude.data() + longitude.size() && degrees >= -180 &&
      degrees <= 180) {
    birth.longitude = degrees;
    birth.place = page.FieldText(PageField::BirthPlace);
  }
  return birth;
}

namespace {

struct RunState {
  std::string family;   // F
  std::string fixed;    // X
  std::string missing;  // M
  CharacterLibrary library;
};

// The full names listed since the run cleared the result list: the run is
// the list's only writer between two clears, so it alone knows what it
// holds, in O(1), whatever a name contains.
class ListedNames {
 public:
  // True when the name was new (and is now listed).
  bool Add(std::string_view fullName) {
    if (names_.find(fullName) != names_.end()) return false;
    names_.emplace(fullName);
    return true;
  }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> names_;
};

// Draws the given name; the fixed character's slot is drawn too, and that
// draw is thrown away.
void BuildGivenName(const RunState& run, std::mt19937& random, int length, bool fixedOption, int32_t position,
                    std::string& given) {
  const auto n = static_cast<uint32_t>(run.library.size());
  std::string_view draws[3];
  for (int i = 0; i < length; ++i) draws[i] = run.library[DrawIndex(random, n)];
  given.clear();
  if (!fixedOption || length == 1) {
    for (int i = 0; i < length; ++i) given += draws[i];
    return;
  }
  int fixedSlot = 0;
  if (length == 2) {
    fixedSlot = position == 1 ? 0 : 1;
  } else {
    fixedSlot = position == 1 ? 0 : position == 2 ? 1 : 2;
  }
  for (int i = 0; i < length; ++i) given += i == fixedSlot ? std::string_view(run.fixed) : draws[i];
}

}  // namespace

RunOutcome RunGeneration(GenerationPage& page, const LibrarySettings& libraries, std::optional<uint32_t> seed) {
  RunOutcome outcome;
  RunState run;
  if (page.IsChecked(PageCheckBox::FixedCharacter)) {
    outcome.fixedCharacterUsed = true;
    run.fixed = page.FieldText(PageField::FixedCharacter);
    // Blanks alone are no character: the check trims, the run keeps the text.
    if (TrimBlanks(run.fixed).empty()) {
      page.ShowMessage(kFillFixed, MessageIcon::Information);
      return outcome;
    }
  }
  const std::string familyText = page.FieldText(PageField::FamilyName);
  if (TrimBlanks(familyText).empty()) {
    page.ShowMessage(kFillFamily, MessageIcon::Information);
    return outcome;
  }
  page.ClearResultList();
  run.family = std::string(TrimBlanks(familyText));
  outcome.birthTime = PageBirthTime(page);

  const Sex sex = page.FieldText(PageField::Sex) == kMale ? Sex::Male : Sex::Female;
  LibraryLoadResult loaded = LoadCharacterLibrary(sex, libraries);
  switch (loaded.status) {
    case LibraryStatus::Loaded: break;
    case LibraryStatus::MissingFile:
      page.ShowMessage(sex == Sex::Male ? kMaleMissing : kFemaleMissing, MessageIcon::None);
      return outcome;
    case LibraryStatus::Unreadable:
    case LibraryStatus::NoEntries:
      page.ShowMessage(sex == Sex::Male ? kMaleUnreadable : kFemaleUnreadable, MessageIcon::None);
      return outcome;
    case LibraryStatus::TooLarge:
      page.ShowMessage(sex == Sex::Male ? kMaleTooLarge : kFemaleTooLarge, MessageIcon::None);
      return outcome;
  }
  run.library = std::move(loaded.library);

  page.SetRunning(true);
  std::mt19937 random(seed ? *seed : ClockSeed(page));

  const BirthChart birthChart = ComputeBirthChart(PageBirthTime(page));
  run.missing = birthChart.missingText.substr(0, std::min<size_t>(2, birthChart.missingText.size()));

  ListedNames listed;
  std::string given;
  std::string fullName;
  int duplicateStreak = 0;
  for (int k = 1; k <= kMaxCandidates; ++k) {
    const int length = GivenLengthOf(page);
    const bool fixedOption = page.IsChecked(PageCheckBox::FixedCharacter);
    const int32_t position = fixedOption ? FieldValue(page, PageField::FixedPosition) : 0;
    BuildGivenName(run, random, length, fixedOption, position, given);
    if (length == 1 || length == 2) outcome.lastGivenLength = length;
    outcome.candidates = k;
    fullName.assign(run.family).append(given);

    CandidateInputs inputs;
    inputs.familyName = run.family;
    inputs.givenName = given;
    inputs.fixedCharacter = run.fixed;
    inputs.missingElement = run.missing;
    inputs.fixedOption = fixedOption;
    inputs.givenLength = length;
    inputs.year = FieldValue(page, PageField::BirthYear);
    inputs.month = FieldValue(page, PageField::BirthMonth);
    inputs.day = FieldValue(page, PageField::BirthDay);
    const int64_t score = ScoreCandidate(inputs).score;

    if (listed.Add(fullName)) {
      const std::string row = ResultRow(fullName, score);
      page.AppendResultRow(row);
      if (page.IsChecked(PageCheckBox::Candidates) && score >= FieldValue(page, PageField::Threshold)) {
        page.AppendCandidateRow(row);
      }
      duplicateStreak = 0;
    } else if (++duplicateStreak > kMaxDuplicateStreak) {
      break;
    }

    if (page.StartButtonEnabled()) break;
    page.ProcessPendingEvents(outcome);
  }
  page.SetRunning(false);
  return outcome;
}

void StopGeneration(GenerationPage& page) { page.SetRunning(false); }

void CopyCandidates(GenerationPage& page) {
  const std::vector<std::string> rows = page.CandidateRows();
  if (rows.empty()) return;
  std::string text;
  for (const std::string& row : rows) text.append("\r\n").append(row);
  page.SetClipboardText(text);
  page.ShowMessage(kCopied, MessageIcon::Information);
}

void ClearCandidates(GenerationPage& page) { page.ClearCandidateList(); }

}  // namespace velmora
