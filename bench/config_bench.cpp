// The source list on a profile of 50 sources: opening it (the working list filled and one row
// built per source, then the modal push), and one 500 ms tick of its watchdog over the 50, both
// when no state changes and when every row must be rebuilt. Real main page and profile files;
// the sources listen on ports the system picks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <string>

#include "app/PageWiring.h"
#include "bench/BenchMainPage.h"
#include "config/SourceListPage.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"

namespace {

constexpr int kSources = 50;

// The profile: kSources running sources and no screen.
std::string FiftySources() {
  std::string profile = "<Config autoStart=\"1\" locked=\"0\"><Sources>";
  for (int i = 0; i < kSources; ++i) {
    profile += "<Source" + std::to_string(i) + " type=\"0\" id=\"" + std::to_string(i) +
               "\" port=\"0\" retries=\"4\" enabled=\"1\" deviceId=\"1\"/>";
  }
  return profile + "</Sources><Screens/></Config>";
}

// A main page on that profile, with manual services.
class Bench : public BenchMainPage {
 public:
  Bench() : BenchMainPage(FiftySources()) {}
  SourceListPage& list() { return PageWiring::Of(page()).sourceListPage(); }
};

void BM_OpenSourceList50(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.list().LoadProfile();
    bench.navigation().PushModal(bench.list());
    state.PauseTiming();
    bench.navigation().PopModal();
    bench.list().StopAllAndClear();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSourceList50)->Unit(benchmark::kMicrosecond);

// The page's own part of the opening, without the navigation's push.
void BM_LoadSourceList50(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.list().LoadProfile();
    state.PauseTiming();
    bench.list().StopAllAndClear();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadSourceList50)->Unit(benchmark::kMicrosecond);

void BM_SourceListTick50Steady(benchmark::State& state) {
  Bench bench;
  bench.page().Run(false);
  // Past the watchdog's limit every source has failed and stays so: no row changes.
  for (int i = 0; i < 6; ++i) bench.list().OnTimerTick();
  for (auto _ : state) benchmark::DoNotOptimize(bench.list().OnTimerTick());
  state.counters["listed"] = bench.list().sources().Count();
}
BENCHMARK(BM_SourceListTick50Steady)->Unit(benchmark::kMicrosecond);

void BM_SourceListTick50EveryRowChanges(benchmark::State& state) {
  Bench bench;
  bench.page().Run(false);
  for (int i = 0; i < 6; ++i) bench.list().OnTimerTick();
  for (auto _ : state) {
    state.PauseTiming();
    // A datagram on every failed source: the next step brings all 50 back online.
    for (auto& source : bench.page().profile().Sources()) source->OnReceive({});
    state.ResumeTiming();
    bench.list().OnTimerTick();
    state.PauseTiming();
    for (auto& source : bench.page().profile().Sources()) {
      for (int i = 0; i < 5; ++i) source->RetryStep();
      source->TakeStateChange();
    }
    state.ResumeTiming();
  }
  state.counters["listed"] = bench.list().sources().Count();
}
BENCHMARK(BM_SourceListTick50EveryRowChanges)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
