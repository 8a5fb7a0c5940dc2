// velmora-cli as scripts meet it: the wall time of whole processes. The
// start-up of each command (the refused generate run stops right after
// everything a run needs before its library is read), one evaluation, and
// an evaluation batch of 10,000 names, to set beside the single call.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The names of the batch: 100 given names on 100 birth days.
std::filesystem::path BatchInput(int lines) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("velmora-cli-bench-" + std::to_string(getpid()) + ".tsv");
  const std::vector<std::string> given = {"一", "小明", "思远", "婉清", "子涵", "浩然", "雨桐", "嘉怡", "俊杰", "欣然"};
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int i = 0; i < lines; ++i) {
    out << "林\t" << given[i % given.size()] << given[(i / 10) % given.size()] << "\t20" << 10 + i % 10 << "-0"
        << 1 + (i / 10) % 9 << "-1" << i % 9 << "\t" << i % 24 << "\n";
  }
  return path;
}

void RunCommand(benchmark::State& state, const std::string& command) {
  const std::string line = std::string("'") + VELMORA_CLI + "' " + command + " >/dev/null 2>&1";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(line.c_str()));
}

void BM_StartUp_Constellation(benchmark::State& state) { RunCommand(state, "constellation 4 20"); }
void BM_StartUp_Chart(benchmark::State& state) { RunCommand(state, "chart --birth 2015-01-01 --hour 8 --json"); }
void BM_StartUp_GenerateRefused(benchmark::State& state) {
  RunCommand(state, "generate --surname 林 --sex 男 --birth 2015-01-01 --seed 1 --library-dir /nonexistent");
}
void BM_Char(benchmark::State& state) { RunCommand(state, "char 林 --json"); }
void BM_EvaluateOne(benchmark::State& state) {
  RunCommand(state, "evaluate --surname 林 --given 小明 --birth 2015-01-01 --hour 8 --json");
}
void BM_EvaluateBatch(benchmark::State& state) {
  const std::filesystem::path input = BatchInput(static_cast<int>(state.range(0)));
  RunCommand(state, "evaluate --batch <'" + input.string() + "'");
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(input);
}

BENCHMARK(BM_StartUp_Constellation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUp_Chart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUp_GenerateRefused)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Char)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EvaluateOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EvaluateBatch)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
