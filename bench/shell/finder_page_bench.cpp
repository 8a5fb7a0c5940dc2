// The page "名字精选", offscreen, over the character libraries the build
// makes: the page built and shown (goal 150 ms), the first names in its
// table after a search starts (goal 300 ms), and the resident memory after a
// whole two-character search (goal 150 MB). A process of its own, so the
// memory figure is the page's and not that of other benchmarks.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench/shell/window_bench.h"
#include "shell/app_setup.h"
#include "shell/finder_page.h"
#include "shell/main_window.h"

namespace velmora {
namespace {

ShellOptions BenchOptions() {
  ShellOptions options;
  options.programDirectory = ProgramDirectory().path();
  options.libraries = DefaultLibrarySettings();  // the libraries the build made beside the programs
  options.favouritesFile = ProgramDirectory().filePath(QStringLiteral("favourites.sqlite"));
  options.seams.showMessage = [](const QString&, MessageIcon) {};
  return options;
}

FinderPageOptions PageOptions(FavouritesKeeper& keeper) {
  FinderPageOptions options;
  options.libraries = DefaultLibrarySettings();
  options.favourites = &keeper;
  options.showMessage = [](const QString&, MessageIcon) {};
  return options;
}

bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 60'000) return false;
    // Sleeps until something happens, as the window's own loop does: a busy
    // loop here would take the processor from the search it waits for.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Registered first, so nothing else has grown the process yet: the whole
// window, its finder page searching two-character names to the end.
void BM_ResidentMemoryAfterFullTwoCharacterSearch(benchmark::State& state) {
  double megabytes = 0;
  double peak = 0;
  int rows = 0;
  for (auto _ : state) {
    MainWindow window(BenchOptions());
    window.show();
    QCoreApplication::processEvents();
    FinderPage& page = window.Finder();
    page.StartSearch();
    if (!WaitUntil([&] { return !page.Searching(); })) state.SkipWithError("the search did not end within a minute");
    QCoreApplication::processEvents();
    rows = page.Model().rowCount();
    megabytes = ResidentMegabytes();
  }
  peak = PeakResidentMegabytes();
  state.counters["rss_MB"] = megabytes;
  state.counters["peak_rss_MB"] = peak;
  state.counters["rows"] = rows;
  if (rows == 0) state.SkipWithError("no names: are the character libraries beside the programs?");
}
BENCHMARK(BM_ResidentMemoryAfterFullTwoCharacterSearch)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FinderPageBuiltAndShown(benchmark::State& state) {
  FavouritesKeeper keeper(ProgramDirectory().filePath(QStringLiteral("favourites.sqlite")), {});
  for (auto _ : state) {
    FinderPage page(PageOptions(keeper));
    page.resize(696, 567);
    page.show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(page.winId());
  }
}
BENCHMARK(BM_FinderPageBuiltAndShown)->Unit(benchmark::kMillisecond);

// From the click on 开始查找 to the first names painted in the table, the
// library read from disk each time as the page does.
void BM_FirstNamesShownAfterSearchStarts(benchmark::State& state, int length) {
  FavouritesKeeper keeper(ProgramDirectory().filePath(QStringLiteral("favourites.sqlite")), {});
  FinderPage page(PageOptions(keeper));
  page.resize(696, 567);
  page.show();
  QCoreApplication::processEvents();
  page.findChild<QComboBox*>(QStringLiteral("精选_字数"))->setCurrentIndex(length - 1);
  for (auto _ : state) {
    page.StartSearch();
    if (!WaitUntil([&] { return page.Proxy().rowCount() > 0 || !page.Searching(); })) {
      state.SkipWithError("no names within a minute");
    }
    page.Table()->viewport()->repaint();
    state.PauseTiming();
    if (page.Proxy().rowCount() == 0) state.SkipWithError("the search ended without names");
    page.StopSearch();
    WaitUntil([&] { return !page.Searching(); });
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_FirstNamesShownAfterSearchStarts, two_characters, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_FirstNamesShownAfterSearchStarts, one_character, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Three characters: the bounded search scans its whole budget before the first batch.
BENCHMARK_CAPTURE(BM_FirstNamesShownAfterSearchStarts, three_characters, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) { return velmora::RunWindowBenchmarks(argc, argv); }
