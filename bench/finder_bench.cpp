// The finder over the real male and female libraries: every two-character
// name considered, filtered and the top 50 ranked; the bounded
// three-character search; and a fixed-character three-character search.
#include <benchmark/benchmark.h>

#include "finder/family_names.h"
#include "finder/finder.h"
#include "generation/character_library.h"
#include "generation/generation_run.h"

namespace velmora {
namespace {

const CharacterLibrary& Library(Sex sex) {
  static const CharacterLibrary male = LoadCharacterLibrary(Sex::Male, DefaultLibrarySettings()).library;
  static const CharacterLibrary female = LoadCharacterLibrary(Sex::Female, DefaultLibrarySettings()).library;
  return sex == Sex::Male ? male : female;
}

FinderQuery Query(Sex sex, int length) {
  FinderQuery q;
  q.family = "\xC1\xD6";  // 林
  q.sex = sex;
  q.length = length;
  q.top = 50;
  return q;
}

void Run(benchmark::State& state, const FinderQuery& q) {
  const CharacterLibrary& library = Library(q.sex);
  if (library.empty()) {
    state.SkipWithError("character library not found beside the benchmark");
    return;
  }
  uint64_t considered = 0;
  for (auto _ : state) {
    FinderResult r = FindNames(q, library);
    considered = r.considered;
    benchmark::DoNotOptimize(r.names.data());
  }
  state.counters["considered"] = static_cast<double>(considered);
  state.counters["names/s"] =
      benchmark::Counter(static_cast<double>(considered), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindTwoCharacterNames(benchmark::State& state) {
  Run(state, Query(state.range(0) ? Sex::Female : Sex::Male, 2));
}
BENCHMARK(BM_FindTwoCharacterNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every filter that costs something per name.
void BM_FindTwoCharacterNamesFiltered(benchmark::State& state) {
  FinderQuery q = Query(Sex::Male, 2);
  q.filters.excluded = {"\xC3\xF7", "\xB5\xC2"};  // 明 德
  q.filters.excludeSoundAlike = true;
  q.filters.minStrokes = 20;
  q.filters.maxStrokes = 40;
  q.filters.hideSoundWarnings = true;
  q.filters.minScore = 90;
  Run(state, q);
}
BENCHMARK(BM_FindTwoCharacterNamesFiltered)->Unit(benchmark::kMillisecond);

// No shortcut: every name's sound, homophones, band and source are looked
// at (a band filter that keeps every band that has figures).
void BM_FindTwoCharacterNamesEveryPart(benchmark::State& state) {
  FinderQuery q = Query(Sex::Male, 2);
  q.filters.mostCommon = NameBand::VeryCommon;
  q.filters.rarest = NameBand::Rare;
  Run(state, q);
}
BENCHMARK(BM_FindTwoCharacterNamesEveryPart)->Unit(benchmark::kMillisecond);

void BM_FindOneCharacterNames(benchmark::State& state) { Run(state, Query(Sex::Male, 1)); }
BENCHMARK(BM_FindOneCharacterNames)->Unit(benchmark::kMillisecond);

void BM_FindThreeCharacterNamesBounded(benchmark::State& state) { Run(state, Query(Sex::Male, 3)); }
BENCHMARK(BM_FindThreeCharacterNamesBounded)->Unit(benchmark::kMillisecond);

void BM_FindThreeCharacterNamesFixed(benchmark::State& state) {
  FinderQuery q = Query(Sex::Male, 3);
  q.fixed = "\xB5\xC2";  // 德
  q.fixedPosition = 2;
  Run(state, q);
}
BENCHMARK(BM_FindThreeCharacterNamesFixed)->Unit(benchmark::kMillisecond);

// The first 20 twin pairs for two-character names: two boys from one list
// (0), or a boy and a girl from both lists (1).
void BM_FindTwinNames(benchmark::State& state) {
  FinderQuery q = Query(Sex::Male, 2);
  q.top = 20;
  const bool mixed = state.range(0) != 0;
  if (Library(Sex::Male).empty() || Library(Sex::Female).empty()) {
    state.SkipWithError("character library not found beside the benchmark");
    return;
  }
  for (auto _ : state) {
    std::vector<TwinPair> pairs =
        FindTwinNames(q, Library(Sex::Male), mixed ? std::optional<Sex>(Sex::Female) : std::nullopt,
                      mixed ? &Library(Sex::Female) : nullptr);
    benchmark::DoNotOptimize(pairs.data());
  }
}
BENCHMARK(BM_FindTwinNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first 20 names for a younger brother of 林浩然.
void BM_FindSiblingNames(benchmark::State& state) {
  FinderQuery q = Query(Sex::Male, 2);
  q.top = 20;
  const CharacterLibrary& library = Library(Sex::Male);
  if (library.empty()) {
    state.SkipWithError("character library not found beside the benchmark");
    return;
  }
  for (auto _ : state) {
    std::vector<SiblingName> names = FindSiblingNames(q, "\xBA\xC6\xC8\xBB", library);  // 浩然
    benchmark::DoNotOptimize(names.data());
  }
}
BENCHMARK(BM_FindSiblingNames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
BENCHMARK_MAIN();
