// Cost of the name readings, sound checks and name insights.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "evaluation/name_insights.h"
#include "knowledge/name_readings.h"
#include "knowledge/sound_checks.h"
#include "platform/gbk.h"

namespace velmora {
namespace {

// Registered first, so it runs while the tables are still unbuilt: the cost
// of building every reading table, the homophone index and the texts.
void BM_LoadSoundTables(benchmark::State& state) {
  for (auto _ : state) LoadSoundChecks();
}
BENCHMARK(BM_LoadSoundTables)->Iterations(1)->Unit(benchmark::kMillisecond);

const std::string kFamily = Utf8ToGbkLossy("林");
const std::string kGiven = Utf8ToGbkLossy("小明");

void BM_NameInsights(benchmark::State& state) {
  benchmark::DoNotOptimize(NameInsights(kFamily, kGiven, true));
  for (auto _ : state) benchmark::DoNotOptimize(NameInsights(kFamily, kGiven, true));
}
BENCHMARK(BM_NameInsights);

void BM_NameInsightsWithHits(benchmark::State& state) {
  const std::string family = Utf8ToGbkLossy("杜");
  const std::string given = Utf8ToGbkLossy("子腾");
  for (auto _ : state) benchmark::DoNotOptimize(NameInsights(family, given, true));
}
BENCHMARK(BM_NameInsightsWithHits);

void BM_NameInsightRuns(benchmark::State& state) {
  const NameInsightRecord record = NameInsights(kFamily, kGiven, true);
  for (auto _ : state) benchmark::DoNotOptimize(NameInsightRuns(record));
}
BENCHMARK(BM_NameInsightRuns);

// What a finder pays per candidate: two code lookups, the sound bits and
// the homophone probe over a three-syllable name.
void BM_FastSoundChecks(benchmark::State& state) {
  const std::string given = Utf8ToGbkLossy("小明子腾思雨浩然");
  std::vector<SyllableCode> characters;
  for (size_t i = 0; i + 1 < given.size(); i += 2) characters.push_back(GivenCharacterCode(given.substr(i, 2)));
  SyllableCode codes[kMaxFamilySyllables + 2];
  const size_t familyCount = FamilyNameCodes(kFamily, codes);
  size_t k = 0;
  for (auto _ : state) {
    codes[familyCount] = characters[k % characters.size()];
    codes[familyCount + 1] = characters[(k + 1) % characters.size()];
    ++k;
    benchmark::DoNotOptimize(CheckNameSoundCodes(codes, familyCount + 2, familyCount));
    benchmark::DoNotOptimize(FindHomophoneCode(codes, familyCount + 2, familyCount));
  }
}
BENCHMARK(BM_FastSoundChecks);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
