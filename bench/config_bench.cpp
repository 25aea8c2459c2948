// The source list on a profile of 50 sources: opening it (the working list filled and one row
// built per source, then the modal push), and one 500 ms tick of its watchdog over the 50, both
// when no state changes and when every row must be rebuilt. Real main page and profile files;
// the sources listen on ports the system picks.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/SourceListPage.h"
#include "display/MainDisplayPage.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "platform/ManualUiDispatch.h"
#include "platform/ManualUiTimer.h"
#include "platform/MessageHub.h"
#include "platform/Navigation.h"
#include "platform/PlatformServices.h"
#include "platform/ScriptedDialogs.h"

namespace {

constexpr int kSources = 50;

// A main page on a profile of kSources running sources, with manual services.
class Bench {
 public:
  Bench() {
    const std::filesystem::path folder = folder_.path().toStdString();
    std::ofstream(folder / "profiles.xml")
        << "<?xml version=\"1.0\"?><Config current=\"Bench\"><ProfileEntry name=\"Bench\" "
           "file=\"Quillet0.xml\" profileId=\"0\"/></Config>";
    std::ofstream profile(folder / "Quillet0.xml");
    profile << "<?xml version=\"1.0\"?><Config autoStart=\"1\" locked=\"0\"><Sources>";
    for (int i = 0; i < kSources; ++i) {
      profile << "<Source" << i << " type=\"0\" id=\"" << i
              << "\" port=\"0\" retries=\"4\" enabled=\"1\" deviceId=\"1\"/>";
    }
    profile << "</Sources><Screens/></Config>";
    profile.close();
    page_ = std::make_unique<MainDisplayPage>(
        PlatformServices{&hub_, &dispatch_, &timer_, &dialogs_, &navigation_}, folder);
  }
  ~Bench() { page_.reset(); }

  MainDisplayPage& page() { return *page_; }
  SourceListPage& list() { return page_->sourceListPage(); }
  Navigation& navigation() { return navigation_; }

 private:
  QTemporaryDir folder_;
  MessageHub hub_;
  ManualUiDispatch dispatch_;
  ManualUiTimer timer_;
  ScriptedDialogs dialogs_;
  Navigation navigation_;
  std::unique_ptr<MainDisplayPage> page_;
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
      source->IsStateUnchanged();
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
