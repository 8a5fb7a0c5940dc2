// Long use of the desktop program, offscreen, in a process of its own so that
// its resident memory says something: a hundred generation runs in a row with
// the candidate list cleared every ten (as "清空候选名字" does), and a thousand
// evaluations through the evaluation page. A run or an evaluation late in the
// session must cost what one early in it did, and the process must not keep
// growing (goal: at most 10 MB over the session, counted from after the first
// run or the first ten evaluations, which fill the lazily built tables).
// Times are processor time of this process, so that the figures hold on a
// busy machine too.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "bench/shell/window_bench.h"
#include "shell/app_setup.h"
#include "shell/main_window.h"
#include "shell/row_list.h"

namespace velmora {
namespace {

ShellOptions SoakOptions() {
  ShellOptions options;
  options.programDirectory = ProgramDirectory().path();
  options.settingsFile = ProgramDirectory().filePath(QStringLiteral("velmora.conf"));
  options.favouritesFile = ProgramDirectory().filePath(QStringLiteral("favourites.sqlite"));
  options.libraries = DefaultLibrarySettings();  // the libraries the build made beside the programs
  // Runs seeded from the clock, as a user's are: each run lists other names.
  options.seams.showMessage = [](const QString&, MessageIcon) {};
  return options;
}

double CpuMilliseconds() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Median(const std::vector<double>& values, size_t from, size_t count) {
  std::vector<double> part(values.begin() + static_cast<ptrdiff_t>(from),
                           values.begin() + static_cast<ptrdiff_t>(from + count));
  std::nth_element(part.begin(), part.begin() + static_cast<ptrdiff_t>(count / 2), part.end());
  return part[count / 2];
}

// Counters shared by both: the median of the first and last `window` steps
// (medians, since on a shared machine a step now and then is slowed by
// others), their ratio, the slowest step, and the memory from the settled
// point to the end.
void Report(benchmark::State& state, const std::vector<double>& times, size_t window, double settledRss,
            double endRss) {
  const double first = Median(times, 0, window);
  const double last = Median(times, times.size() - window, window);
  state.counters["first_median_cpu_ms"] = first;
  state.counters["last_median_cpu_ms"] = last;
  state.counters["last_over_first"] = last / first;
  state.counters["slowest_cpu_ms"] = *std::max_element(times.begin(), times.end());
  state.counters["rss_settled_MB"] = settledRss;
  state.counters["rss_end_MB"] = endRss;
  state.counters["rss_growth_MB"] = endRss - settledRss;
}

void BM_HundredRunsClearedEveryTen(benchmark::State& state) {
  constexpr int kRuns = 100;
  std::vector<double> times(kRuns);
  std::vector<double> rss(kRuns);
  double settled = 0;
  double end = 0;
  int rows = 0;
  for (auto _ : state) {
    MainWindow window(SoakOptions());
    window.show();
    QCoreApplication::processEvents();
    auto* results = window.findChild<RowListView*>(QStringLiteral("超级列表框1"));
    auto* clear = window.findChild<QPushButton*>(QStringLiteral("按钮4"));
    for (int run = 0; run < kRuns; ++run) {
      if (run > 0 && run % 10 == 0) clear->click();
      const double start = CpuMilliseconds();
      window.StartGeneration();
      QCoreApplication::processEvents();
      times[static_cast<size_t>(run)] = CpuMilliseconds() - start;
      rows += results->Rows().Count();
      rss[static_cast<size_t>(run)] = ResidentMegabytes();
      if (run == 0) settled = rss[0];
    }
    end = ResidentMegabytes();
  }
  // The same ten runs in a new window at the end: when the last runs of the
  // long session are slower, this tells the session's own state from a
  // machine that has grown busier meanwhile.
  std::vector<double> fresh(10);
  {
    MainWindow window(SoakOptions());
    window.show();
    QCoreApplication::processEvents();
    for (double& time : fresh) {
      const double start = CpuMilliseconds();
      window.StartGeneration();
      QCoreApplication::processEvents();
      time = CpuMilliseconds() - start;
    }
  }
  Report(state, times, 10, settled, end);
  state.counters["fresh_window_median_cpu_ms"] = Median(fresh, 0, fresh.size());
  state.counters["last_over_fresh_window"] = Median(times, kRuns - 10, 10) / Median(fresh, 0, fresh.size());
  // Each ten runs between two clearings: a trend shows here before it shows in the ratio.
  for (int ten = 0; ten < kRuns / 10; ++ten) {
    const std::string name = "runs" + std::to_string(10 * ten + 1) + "_" + std::to_string(10 * ten + 10);
    state.counters[name + "_median_cpu_ms"] = Median(times, static_cast<size_t>(10 * ten), 10);
    state.counters[name + "_rss_MB"] = rss[static_cast<size_t>(10 * ten + 9)];
  }
  state.counters["result_rows"] = rows;
}
BENCHMARK(BM_HundredRunsClearedEveryTen)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ThousandEvaluationsThroughThePage(benchmark::State& state) {
  constexpr int kEvaluations = 1000;
  // Given names from common characters, and birth days across the years the
  // calendar covers, so that every report is a new one.
  const QString characters = QStringLiteral("明华文杰静丽强军敏伟芳娜秀英慧建国平志宇晨雨欣怡子涵浩然思琪博");
  std::vector<double> times(kEvaluations);
  double settled = 0;
  double end = 0;
  for (auto _ : state) {
    MainWindow window(SoakOptions());
    window.show();
    QCoreApplication::processEvents();
    window.ToolbarClicked(1);  // 姓名评测
    auto* family = window.findChild<QLineEdit*>(QStringLiteral("编辑框_性2"));
    auto* given = window.findChild<QLineEdit*>(QStringLiteral("编辑框_名2"));
    QLineEdit* birth[4] = {window.findChild<QLineEdit*>(QStringLiteral("编辑框2")),
                           window.findChild<QLineEdit*>(QStringLiteral("编辑框3")),
                           window.findChild<QLineEdit*>(QStringLiteral("编辑框5")),
                           window.findChild<QLineEdit*>(QStringLiteral("编辑框12"))};
    auto* analyse = window.findChild<QPushButton*>(QStringLiteral("按钮_分析"));
    auto* report = window.findChild<QTextEdit*>(QStringLiteral("超级编辑框1"));
    family->setText(QStringLiteral("林"));
    for (int i = 0; i < kEvaluations; ++i) {
      const auto n = static_cast<qsizetype>(characters.size());
      given->setText(QString(characters[i % n]) + QString(characters[(i / n + 7 * i) % n]));
      birth[0]->setText(QString::number(1901 + (i * 37) % 199));
      birth[1]->setText(QString::number(1 + i % 12));
      birth[2]->setText(QString::number(1 + (i * 7) % 28));
      birth[3]->setText(QString::number(i % 24));
      const double start = CpuMilliseconds();
      analyse->click();
      QCoreApplication::processEvents();
      times[static_cast<size_t>(i)] = CpuMilliseconds() - start;
      if (report->document()->isEmpty()) state.SkipWithError("an evaluation made no report");
      if (i == 9) settled = ResidentMegabytes();
    }
    end = ResidentMegabytes();
  }
  Report(state, times, 100, settled, end);
}
BENCHMARK(BM_ThousandEvaluationsThroughThePage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) { return velmora::RunWindowBenchmarks(argc, argv); }
