// Cost of one evaluation report and of its parts.
#include <benchmark/benchmark.h>

#include <string>

#include "chart/birth_chart.h"
#include "evaluation/evaluation_report.h"
#include "knowledge/constellation.h"
#include "knowledge/elements.h"
#include "knowledge/pinyin.h"
#include "knowledge/report_strokes.h"
#include "platform/gbk.h"
#include "platform/text_conversion.h"

namespace velmora {
namespace {

// Both names are converted to GBK during static initialisation, so no benchmark times the
// conversion.
const std::string kFamily = Utf8ToGbkLossy("林");
const std::string kGiven = Utf8ToGbkLossy("小明");
// The fields are year, month, day and hour, in the same order the chart benchmark fills them.
const BirthTime kBirth{2015, 1, 1, 8};

// Only the evaluation month and day are set, and as text; every other field of the context keeps
// its default.
EvaluationContext Context() {
  EvaluationContext context;
  context.evaluationMonth = "1";
  context.evaluationDay = "1";
  return context;
}

void BM_EvaluateName(benchmark::State& state) {
  const EvaluationContext context = Context();
  // An untimed call first fills the process-wide tables, so the loop measures steady-state reports
  // only.
  benchmark::DoNotOptimize(EvaluateName(kFamily, kGiven, kBirth, "80", context));  // warm the tables
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateName(kFamily, kGiven, kBirth, "80", context));
}
BENCHMARK(BM_EvaluateName);

// The two traditional-form conversions.
void BM_Conversion(benchmark::State& state) {
  for (auto _ : state) {
    // Both names are converted on every iteration, so the figure is the cost of one family and
    // given pair.
    benchmark::DoNotOptimize(TextConversionService(kFamily));
    benchmark::DoNotOptimize(TextConversionService(kGiven));
  }
}
BENCHMARK(BM_Conversion);

// The chart and the calendar answers the report prints.
void BM_Chart(benchmark::State& state) {
  for (auto _ : state) {
    // One chart per iteration; the NaYin text comes from its pillars, while the lunar date and
    // zodiac animal are computed from the birth time itself.
    const BirthChart chart = ComputeBirthChart(kBirth);
    benchmark::DoNotOptimize(NaYinText(chart.pillars));
    benchmark::DoNotOptimize(LunarDateOf(kBirth));
    benchmark::DoNotOptimize(ZodiacAnimalOf(kBirth));
  }
}
BENCHMARK(BM_Chart);

// Grids and score.
void BM_Score(benchmark::State& state) {
  const EvaluationContext context = Context();
  for (auto _ : state) {
    const FiveGrids grids = ComputeFiveGrids(kFamily, kGiven);
    // The grids are recomputed inside the loop, so this figure includes ComputeFiveGrids as well
    // as the scoring.
    benchmark::DoNotOptimize(ScoreName(grids, kGiven, "", kBirth, context.flags, "80"));
  }
}
BENCHMARK(BM_Score);

// The report text without conversion and chart: name rows, numerology
// blocks and the constellation.
void BM_ReportText(benchmark::State& state) {
  const FiveGrids grids = ComputeFiveGrids(kFamily, kGiven);
  // Each GBK hanzi takes two bytes here, so offsets 0 and 2 pick out the first and second
  // characters of the two-character given name.
  const std::string first = kGiven.substr(0, 2);
  const std::string second = kGiven.substr(2, 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PinyinText(kFamily) + PinyinText(first) + PinyinText(second));
    benchmark::DoNotOptimize(StrokeCountsText(kFamily) + StrokeCountsText(first) + StrokeCountsText(second));
    benchmark::DoNotOptimize(ElementsText(kFamily) + std::string(LookUpElement(first)) +
                             std::string(LookUpElement(second)));
    // Five numerology blocks per iteration, one for each grid value.
    for (int number : {grids.heaven, grids.person, grids.earth, grids.total, grids.outer}) {
      benchmark::DoNotOptimize(NumerologyBlock(number));
    }
    // A fixed date, month 1 and day 1, in the (month, day) order used by the elements benchmark.
    benchmark::DoNotOptimize(LookUpConstellation(1, 1));
  }
}
BENCHMARK(BM_ReportText);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
