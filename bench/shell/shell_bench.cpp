// The desktop program, offscreen: the main window built and shown (goal
// 300 ms), the resident memory after start-up (goal 80 MB), a whole
// 5000-candidate run through the widgets (goal 3 s, aim well under 1 s) and
// ten runs in a row with the candidate list growing (the tenth within 1.2 times
// the first).
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench/shell/window_bench.h"
#include "shell/app_setup.h"
#include "shell/main_window.h"
#include "shell/row_list.h"

namespace velmora {
namespace {

ShellOptions BenchOptions() {
  ShellOptions options;
  options.programDirectory = ProgramDirectory().path();
  options.libraries = DefaultLibrarySettings();  // the libraries the build made beside the programs
  options.runSeed = 20150101;
  options.seams.showMessage = [](const QString&, MessageIcon) {};
  return options;
}

// Registered first, so nothing else has grown the process yet.
void BM_ResidentMemoryAfterStartUp(benchmark::State& state) {
  double megabytes = 0;
  for (auto _ : state) {
    MainWindow window(BenchOptions());
    window.show();
    QCoreApplication::processEvents();
    megabytes = ResidentMegabytes();
  }
  state.counters["rss_MB"] = megabytes;
}
BENCHMARK(BM_ResidentMemoryAfterStartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MainWindowBuiltAndShown(benchmark::State& state) {
  for (auto _ : state) {
    MainWindow window(BenchOptions());
    window.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.winId());
  }
}
BENCHMARK(BM_MainWindowBuiltAndShown)->Unit(benchmark::kMillisecond);

void BM_FullRunThroughTheWidgets(benchmark::State& state) {
  MainWindow window(BenchOptions());
  window.show();
  QCoreApplication::processEvents();
  auto* results = window.findChild<RowListView*>(QStringLiteral("超级列表框1"));
  auto* candidates = window.findChild<RowListView*>(QStringLiteral("列表框1"));
  int rows = 0;
  for (auto _ : state) {
    window.StartGeneration();
    rows = results->Rows().Count();
    state.PauseTiming();
    candidates->Rows().Clear();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  if (rows < 4900) state.SkipWithError("the run ended early: the library is too small for 5000 candidates");
}
BENCHMARK(BM_FullRunThroughTheWidgets)->Unit(benchmark::kMillisecond)->Iterations(3);

// Parents run several times without clearing the candidate list, which then
// holds tens of thousands of rows: a run must cost the same whatever the list
// holds. Reports each run's time and the last run's time over the first's.
void BM_TenRunsInARow(benchmark::State& state) {
  constexpr int kRuns = 10;
  // Processor time of this process, not wall time: the figures then hold on a
  // busy machine too.
  const auto cpuMilliseconds = [] { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  double milliseconds[kRuns] = {};
  int candidateRows = 0;
  for (auto _ : state) {
    MainWindow window(BenchOptions());
    window.show();
    QCoreApplication::processEvents();
    for (double& time : milliseconds) {
      const double start = cpuMilliseconds();
      window.StartGeneration();
      time = cpuMilliseconds() - start;
    }
    candidateRows = window.findChild<QAbstractItemView*>(QStringLiteral("列表框1"))->model()->rowCount();
  }
  for (int run = 0; run < kRuns; ++run) {
    state.counters["run" + std::to_string(run + 1) + "_cpu_ms"] = milliseconds[run];
  }
  state.counters["last_over_first"] = milliseconds[kRuns - 1] / milliseconds[0];
  state.counters["candidate_rows"] = candidateRows;
}
BENCHMARK(BM_TenRunsInARow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) { return velmora::RunWindowBenchmarks(argc, argv); }
