// Glosses, popularity and poetry sources. The FirstUse benchmarks run first
// and once: they time each table's preparation on its first call, so they
// mean something only in a fresh process. The bulk forms are what a finder
// scoring a million names calls per name.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "knowledge/glosses.h"
#include "knowledge/lexicon.h"
#include "knowledge/poetry_sources.h"
#include "knowledge/popularity.h"
#include "platform/gbk.h"

namespace {

using velmora::GbkCodeIndex;
using velmora::Utf8ToGbk;

// The keys are built during static initialisation, before any benchmark runs, so no first-use
// timing includes their conversion.
const std::string kWei = *Utf8ToGbk("伟");
const std::string kZiJin = *Utf8ToGbk("子衿");
const std::string kYuXuan = *Utf8ToGbk("宇轩");

// Times only the wrapped call with steady_clock and reports it through SetIterationTime; with
// UseManualTime and one iteration, each figure is exactly one call.
template <typename F>
void TimeOnce(benchmark::State& state, F&& first) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(first());
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void FirstUse_Glosses(benchmark::State& state) {
  // Adds the sizes of both glosses, so both tables are prepared and the result is a plain integer
  // for DoNotOptimize.
  TimeOnce(state, [] { return velmora::LookUpGloss(kWei).size() + velmora::LookUpEnglishGloss(kWei).size(); });
}
void FirstUse_Popularity(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::LookUpCharacterPopularity(kWei, true); });
}
void FirstUse_PoetrySources(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::LookUpPoetrySource(kZiJin).has_value(); });
}
void FirstUse_Lexicon(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::LookUpWord(kZiJin).has_value(); });
}
// Registered in this order, so the lexicon is prepared first and the glosses, popularity and
// poetry tables after it.
BENCHMARK(FirstUse_Lexicon)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_Glosses)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_Popularity)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_PoetrySources)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadGivenName(benchmark::State& state) {
  // A two-entry buffer for the syllable codes of the two characters of kYuXuan, reused on every
  // iteration.
  velmora::SyllableCode codes[2];
  for (auto _ : state) benchmark::DoNotOptimize(velmora::ReadGivenName(kYuXuan, codes, 2));
}
BENCHMARK(BM_ReadGivenName);

void BM_LookUpGloss(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpGloss(kWei));
}
BENCHMARK(BM_LookUpGloss);

void BM_EstimateGivenNamePopularity(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::EstimateGivenNamePopularity(kYuXuan, true));
}
BENCHMARK(BM_EstimateGivenNamePopularity);

// Paired with the missing case below, so both outcomes of the lookup are timed.
void BM_LookUpPoetrySource_Found(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpPoetrySource(kZiJin));
}
BENCHMARK(BM_LookUpPoetrySource_Found);

void BM_LookUpPoetrySource_Missing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpPoetrySource(kYuXuan));
}
BENCHMARK(BM_LookUpPoetrySource_Missing);

// A finder's inner loop: every ordered pair of 1,000 consecutive GBK hanzi
// codes (a million names), popularity band and poetry id by code index.
void BM_BulkMillionPairs(benchmark::State& state) {
  std::vector<int> codes;
  const std::string first = *Utf8ToGbk("啊");
  // A thousand consecutive code indices starting at the first character's index; the bulk lookups
  // take indices, so no text is rebuilt.
  for (int i = 0; i < 1000; ++i) codes.push_back(GbkCodeIndex(first) + i);
  std::vector<int> male;
  // Popularity levels are fetched once, outside timing, so each timed pair costs only the band
  // from two levels and the poetry lookup.
  for (int code : codes) male.push_back(velmora::CharacterPopularityLevel(code, true));
  for (auto _ : state) {
    int found = 0;
    for (size_t a = 0; a < codes.size(); ++a) {
      for (size_t b = 0; b < codes.size(); ++b) {
        const int levels[2] = {male[a], male[b]};
        // The band is cast to int and added, and the poetry hits are counted, so neither call's
        // result goes unused across the 1000 × 1000 = 1,000,000 pairs.
        found += static_cast<int>(velmora::GivenNameBandOfLevels(levels, 2));
        found += velmora::FindPoetrySourceId(codes[a], codes[b]) >= 0;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
// Reported in milliseconds, since one iteration covers a million pairs.
BENCHMARK(BM_BulkMillionPairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
