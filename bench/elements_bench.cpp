// Element, numerology, cycle and constellation lookups.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "knowledge/constellation.h"
#include "knowledge/cycle_elements.h"
#include "knowledge/elements.h"
#include "knowledge/numerology.h"
#include "platform/gbk.h"

namespace {

std::vector<std::string> SampleCharacters() {
  std::vector<std::string> out;
  for (const char* c : {"张", "王", "明", "叉", "章", "文", "磊", "涛", "英", "九"}) {
    out.push_back(velmora::Utf8ToGbkLossy(c));
  }
  return out;
}

// First-use cost: the tables are process-wide statics built on first use, so
// these run first, one iteration each, before anything else touches them.
void BM_FirstUseElementSets(benchmark::State& state) {
  // Each first-use benchmark runs one iteration and is registered ahead of the others, and
  // registered benchmarks run in that order, so the single timed call is the one that builds the
  // table.
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpElement("\xD5\xC5"));
}
BENCHMARK(BM_FirstUseElementSets)->Iterations(1);

void BM_FirstUseNumerology(benchmark::State& state) {
  // Taking the address of the returned reference is enough for DoNotOptimize to keep the call.
  for (auto _ : state) benchmark::DoNotOptimize(&velmora::LoadNumerologyTable());
}
BENCHMARK(BM_FirstUseNumerology)->Iterations(1);

void BM_FirstUseCycleElements(benchmark::State& state) {
  // Called only for its effect of building the table, so its result is not kept.
  for (auto _ : state) velmora::LoadCycleElementTable();
}
BENCHMARK(BM_FirstUseCycleElements)->Iterations(1);

void BM_FirstUseConstellations(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(&velmora::ConstellationSigns());
}
BENCHMARK(BM_FirstUseConstellations)->Iterations(1);

void BM_LookUpElement(benchmark::State& state) {
  const auto chars = SampleCharacters();
  size_t i = 0;
  for (auto _ : state) {
    // The keys were converted to GBK before the loop, so only the lookup itself is timed.
    benchmark::DoNotOptimize(velmora::LookUpElement(chars[i]));
    // Steps through the ten keys in turn, wrapping to 0 after the last one by comparison rather
    // than modulo.
    i = i + 1 == chars.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_LookUpElement);

void BM_ElementsTextThreeCharacters(benchmark::State& state) {
  const std::string name = velmora::Utf8ToGbkLossy("张伟明");
  (void)velmora::ElementsText(name);
  for (auto _ : state) benchmark::DoNotOptimize(velmora::ElementsText(name));
}
BENCHMARK(BM_ElementsTextThreeCharacters);

void BM_LookUpNumerology(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&velmora::LookUpNumerology(n));
    // Runs n from 0 up to 85 and then restarts at -3, so the timed calls cover -3 through 85 in
    // turn.
    n = n == 85 ? -3 : n + 1;
  }
}
BENCHMARK(BM_LookUpNumerology);

void BM_LookUpCycleElements(benchmark::State& state) {
  int n = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(velmora::LookUpCycleElements(n));
    // Cycles n through 1 to 60 and back to 1.
    n = n == 60 ? 1 : n + 1;
  }
}
BENCHMARK(BM_LookUpCycleElements);

void BM_LookUpConstellation(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    // Holds the month at 12 while the day runs from 1 to 31, so every day of that month is looked
    // up in turn.
    benchmark::DoNotOptimize(velmora::LookUpConstellation(12, day));
    day = day == 31 ? 1 : day + 1;
  }
}
BENCHMARK(BM_LookUpConstellation);

}  // namespace

BENCHMARK_MAIN();
