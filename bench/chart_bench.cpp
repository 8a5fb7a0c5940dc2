// Speed of the calendar service and the birth chart. Goals: FourPillars at
// most 200 ns, ComputeBirthChart at most 1 µs a call, and the full chart with
// true solar time and the day master's reading at most 2 µs. When node and the
// oracle (VELMORA_ORACLE_DIR with node_modules/lunar-javascript) are there,
// the run also times lunar-javascript on the same machine and prints the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "chart/birth_chart.h"
#include "chart/day_master.h"
#include "platform/calendar.h"

namespace {

using velmora::BirthTime;

// Birth times spread over the whole range, so the binary searches do not
// always take the same path.
const std::vector<BirthTime>& Births() {
  static const std::vector<BirthTime> births = [] {
    std::mt19937 random(7);
    std::vector<BirthTime> b;
    for (int i = 0; i < 4096; ++i)
      b.push_back({static_cast<int32_t>(1900 + random() % 201), static_cast<int32_t>(1 + random() % 12),
                   static_cast<int32_t>(1 + random() % 28), static_cast<int32_t>(random() % 24)});
    return b;
  }();
  return births;
}

void BM_FourPillars(benchmark::State& state) {
  const auto& births = Births();
  std::string y, m, d, h;
  size_t i = 0;
  for (auto _ : state) {
    const BirthTime& b = births[i++ & 4095];
    velmora::FourPillars({b.year, b.month, b.day, b.hour}, y, m, d, h);
    benchmark::DoNotOptimize(h.data());
  }
}
BENCHMARK(BM_FourPillars);

void BM_ComputeBirthChart(benchmark::State& state) {
  const auto& births = Births();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(velmora::ComputeBirthChart(births[i++ & 4095]));
}
BENCHMARK(BM_ComputeBirthChart);

// The chart at a birthplace (minutes, summer time, longitude, equation of
// time) and the day master's strength and favourable elements with their reasons.
void BM_FullChartWithSolarTimeAndStrength(benchmark::State& state) {
  std::vector<BirthTime> births = Births();
  std::mt19937 random(11);
  for (BirthTime& b : births) {
    b.minute = static_cast<int32_t>(random() % 60);
    b.longitude = 75.0 + static_cast<double>(random() % 6000) / 100.0;
  }
  size_t i = 0;
  for (auto _ : state) {
    const velmora::BirthChart chart = velmora::ComputeBirthChart(births[i++ & 4095]);
    benchmark::DoNotOptimize(velmora::ReadDayMaster(chart));
  }
}
BENCHMARK(BM_FullChartWithSolarTimeAndStrength);

void BM_LunarDate(benchmark::State& state) {
  const auto& births = Births();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(velmora::LunarDateOf(births[i++ & 4095]));
}
BENCHMARK(BM_LunarDate);

// Average seconds per call of the oracle's four pillars + lunar date, from a
// small node script; negative when the oracle is not installed.
double OracleSecondsPerCall() {
  const char* dir = std::getenv("VELMORA_ORACLE_DIR");
  if (!dir || !*dir) return -1;
  const std::string script =
      "const {Solar}=require(process.argv[1]+'/node_modules/lunar-javascript');"
      "let x=0;const run=(n,s)=>{for(let i=0;i<n;i++){const "
      "y=1900+(i*7919+s)%201,m=1+(i*31)%12,d=1+(i*17)%28,h=(i*5)%24;"
      "const l=Solar.fromYmdHms(y,m,d,h,0,0).getLunar();const e=l.getEightChar();e.setSect(1);"
      "x+=e.getYear().length+e.getMonth().length+e.getDay().length+e.getTime().length+l.getDay();}};"
      "run(2000,1);const n=20000,t=process.hrtime.bigint();run(n,3);"
      "console.log(Number(process.hrtime.bigint()-t)/1e9/n, x>0?'':'');";
  const std::string command = "node -e \"" + script + "\" '" + dir + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  double seconds = -1;
  if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
  pclose(pipe);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // Our own per-call time for the same work as the oracle's loop.
  const auto& births = Births();
  std::string y, m, d, h;
  int sink = 0;
  const int calls = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) {
    const BirthTime& b = births[i & 4095];
    velmora::FourPillars({b.year, b.month, b.day, b.hour}, y, m, d, h);
    sink += velmora::LunarDateOf(b).day + static_cast<int>(h.size());
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / calls;
  benchmark::DoNotOptimize(sink);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  const double oracle = OracleSecondsPerCall();
  std::printf("four pillars + lunar date: %.0f ns a call here", ours * 1e9);
  if (oracle > 0)
    std::printf(", %.0f ns with lunar-javascript (node): %.0f times faster\n", oracle * 1e9, oracle / ours);
  else
    std::printf(" (set VELMORA_ORACLE_DIR to time lunar-javascript as well)\n");
  return 0;
}
