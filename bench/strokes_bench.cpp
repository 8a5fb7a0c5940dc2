// Stroke, pinyin and text-conversion lookups. The FirstUse benchmarks run
// first and once: they time the preparation of each table (or service) on
// its first call, so they mean something only in a fresh process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "knowledge/strokes.h"
#include "platform/gbk.h"
#include "platform/pinyin_service.h"
#include "platform/text_conversion.h"

namespace {

using velmora::Utf8ToGbk;

// Each constant holds the GBK bytes of its text, converted once before any benchmark runs, so
// conversion never falls inside a timing; 欧阳明 is three characters, six bytes.
const std::string kZhang = *Utf8ToGbk("张");
const std::string kWei = *Utf8ToGbk("伟");
const std::string kFen = *Utf8ToGbk("分");
const std::string kName = *Utf8ToGbk("欧阳明");

// Only the call itself is timed, with steady_clock, and SetIterationTime reports it; UseManualTime
// makes that the benchmark's figure, and with Iterations(1) the body runs once, so it is the first
// call's cost.
template <typename F>
void TimeOnce(benchmark::State& state, F&& first) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(first());
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

// These need a fresh process and must run before the matching BM_ benchmarks, which would
// otherwise have prepared the tables already.
void FirstUse_StrokeTable(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::LookUpStrokeCount(kZhang); });
}
void FirstUse_StrokeLists(benchmark::State& state) {
  // Runs after FirstUse_StrokeTable, so it times only what 张 still needs once that table is ready.
  TimeOnce(state, [] { return velmora::LookUpReportStrokeCount(kZhang); });
}
void FirstUse_TextConversionService(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::TextConversionService(kZhang); });
}
void FirstUse_GeneralStrokeTable(benchmark::State& state) {
  // 伟 is in no list: the general table is prepared behind the conversion.
  TimeOnce(state, [] { return velmora::LookUpReportStrokeCount(kWei); });
}
void FirstUse_PinyinTable(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::PinyinText(kZhang); });
}
void FirstUse_PinyinService(benchmark::State& state) {
  TimeOnce(state, [] { return velmora::PinyinService(kFen, 1); });
}
// Registration order is run order: the FirstUse timings come first and follow one another in this
// order, so each one times only the preparation the earlier ones left undone.
BENCHMARK(FirstUse_StrokeTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_StrokeLists)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_TextConversionService)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_GeneralStrokeTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_PinyinTable)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstUse_PinyinService)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From here on every table is prepared, and these time the steady cost of a call.
void BM_LookUpStrokeCount(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpStrokeCount(kZhang));
}
BENCHMARK(BM_LookUpStrokeCount);

void BM_LookUpReportStrokeCount_List(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LookUpReportStrokeCount(kZhang));
}
BENCHMARK(BM_LookUpReportStrokeCount_List);

// The three-character input is six GBK bytes, so each call handles a compound family name and a
// given name in one text.
void BM_StrokeCountsText_ThreeCharacters(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::StrokeCountsText(kName));
}
BENCHMARK(BM_StrokeCountsText_ThreeCharacters);

void BM_PinyinText_ThreeCharacters(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::PinyinText(kName));
}
BENCHMARK(BM_PinyinText_ThreeCharacters);

void BM_TextConversionService_ThreeCharacters(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::TextConversionService(kName));
}
BENCHMARK(BM_TextConversionService_ThreeCharacters);

void BM_PinyinService(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(velmora::PinyinService(kFen, 1));
}
BENCHMARK(BM_PinyinService);

}  // namespace

BENCHMARK_MAIN();
