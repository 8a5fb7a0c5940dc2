// Generation: a whole 5000-candidate run, the scoring of one candidate, and
// the library load (read + Argon2id + decrypt) that starts every run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "generation/candidate_score.h"
#include "generation/character_library.h"
#include "generation/generation_run.h"
#include "generation/generation_words.h"
#include "knowledge/knowledge_words.h"
#include "platform/decryption.h"

namespace velmora {
namespace {

// A page that holds the initial field texts and otherwise does nothing. With
// the built library's two-character names a run never meets 500 duplicates
// in a row, so it makes all 5000 candidates (or a single one when the stop
// button is taken as pressed from the start).
class IdlePage : public GenerationPage {
 public:
  explicit IdlePage(bool stopAtOnce = false) : stopAtOnce_(stopAtOnce) {}
  std::string FieldText(PageField field) const override {
    switch (field) {
      case PageField::FamilyName: return std::string(words::kStartFamilyName);
      case PageField::Sex: return std::string(words::kMale);
      case PageField::GivenLength: return "2";
      case PageField::FixedPosition: return "1";
      case PageField::FixedCharacter: return "";
      case PageField::BirthYear: return "2015";
      case PageField::BirthMonth: return "1";
      case PageField::BirthDay: return "1";
      case PageField::BirthHour: return "8";
      case PageField::BirthMinute: return "8";
      case PageField::BirthLongitude: return "";
      case PageField::BirthPlace: return "";
      case PageField::Threshold: return "75";
    }
    return "";
  }
  bool IsChecked(PageCheckBox box) const override { return box == PageCheckBox::Candidates; }
  void ClearResultList() override {}
  void AppendResultRow(std::string_view) override {}
  std::vector<std::string> CandidateRows() const override { return {}; }
  void AppendCandidateRow(std::string_view) override {}
  void ClearCandidateList() override {}
  bool StartButtonEnabled() const override { return stopAtOnce_; }
  void SetRunning(bool) override {}
  void ShowMessage(std::string_view, MessageIcon) override {}
  void SetClipboardText(std::string_view) override {}
  void ProcessPendingEvents(const RunOutcome&) override {}
  uint32_t TickCount() const override { return 0; }

 private:
  bool stopAtOnce_;
};

CharacterLibrary BuiltMaleLibrary() {
  const LibraryLoadResult loaded = LoadCharacterLibrary(Sex::Male, DefaultLibrarySettings());
  return loaded.library;
}

// The built male list re-encrypted at the lowest key-derivation cost, so the
// whole-run figure shows the candidate loop rather than Argon2id.
struct CheapLibraryDirectory {
  CheapLibraryDirectory() {
    path = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::string text;
    for (const std::string& entry : BuiltMaleLibrary()) {
      if (!text.empty()) text += "\r\n";
      text += entry;
    }
    const auto bytes = EncryptData(text, "bench", kLibraryAlgorithm, {1, 8});
    std::ofstream(path / "zm.fne", std::ios::binary) << bytes.value_or("");
  }
  ~CheapLibraryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

void BM_WholeRun5000Candidates(benchmark::State& state) {
  const CheapLibraryDirectory dir;
  const LibrarySettings settings{dir.path, "bench", "bench"};
  IdlePage page;
  uint32_t seed = 1;
  for (auto _ : state) RunGeneration(page, settings, seed++);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_WholeRun5000Candidates)->Unit(benchmark::kMillisecond);

void BM_ScoreCandidate(benchmark::State& state) {
  const CharacterLibrary library = BuiltMaleLibrary();
  if (library.empty()) {
    state.SkipWithError("zm.fne not beside the benchmark");
    return;
  }
  std::mt19937 random(7);
  std::vector<std::string> names(4096);
  for (auto& name : names) name = library[random() % library.size()] + library[random() % library.size()];
  const std::string family(words::kStartFamilyName);
  const std::string missing(words::kMetal);
  size_t i = 0;
  for (auto _ : state) {
    CandidateInputs inputs;
    inputs.familyName = family;
    inputs.givenName = names[i++ & 4095];
    inputs.missingElement = missing;
    inputs.givenLength = 2;
    inputs.year = 2015;
    inputs.month = 1;
    inputs.day = 1;
    benchmark::DoNotOptimize(ScoreCandidate(inputs));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreCandidate);

void BM_LoadBuiltLibrary(benchmark::State& state) {
  const LibrarySettings settings = DefaultLibrarySettings();
  for (auto _ : state) benchmark::DoNotOptimize(LoadCharacterLibrary(Sex::Male, settings));
}
BENCHMARK(BM_LoadBuiltLibrary)->Unit(benchmark::kMillisecond);

// What the user waits for after "开  始": checks, library, seed, birth chart
// and the first candidate.
void BM_RunStartWithBuiltLibrary(benchmark::State& state) {
  const LibrarySettings settings = DefaultLibrarySettings();
  IdlePage page(true);
  for (auto _ : state) RunGeneration(page, settings, 1);
}
BENCHMARK(BM_RunStartWithBuiltLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
