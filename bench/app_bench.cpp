// Start-up of the whole application: from the launch handler to the first drawn frame of a
// display element, offscreen, on a fresh data folder (the default profile is created) and on an
// existing default profile, closing the source list that a profile without auto-start opens
// first. The first launch of the process (fonts, styles) is printed apart.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "config/SourceListPage.h"
#include "display/DisplayElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "ios/AppDelegate.h"

namespace {

QApplication* application = nullptr;

bool AnyElementPainted(MainDisplayPage& page) {
  for (const auto& screen : page.screens()) {
    for (const auto& pane : screen->panes()) {
      for (DisplayElement* element : pane->elements()) {
        if (element->painted()) return true;
      }
    }
  }
  return false;
}

// Launches on `folder` and runs the event loop until an element has been drawn; the delegate is
// handed back so that tearing it down stays outside the measurement.
std::unique_ptr<AppDelegate> LaunchToFirstFrame(const std::filesystem::path& folder) {
  auto delegate = std::make_unique<AppDelegate>();
  LaunchOptions options;
  options.dataFolder = folder;
  delegate->FinishedLaunching(*application, options);
  // A profile without auto-start (the default) opens the source list first: the user closes it.
  SourceListPage& sourceList = delegate->app()->mainPage().sourceListPage();
  if (sourceList.IsOpen()) sourceList.OnCancelClicked();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!AnyElementPainted(delegate->app()->mainPage()) &&
         std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return delegate;
}

void BM_StartToFirstFrameFreshFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<QTemporaryDir>();
    state.ResumeTiming();
    std::unique_ptr<AppDelegate> delegate = LaunchToFirstFrame(folder->path().toStdString());
    state.PauseTiming();
    delegate.reset();
    QApplication::processEvents();
    folder.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrameFreshFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToFirstFrameExistingProfile(benchmark::State& state) {
  QTemporaryDir folder;
  LaunchToFirstFrame(folder.path().toStdString()).reset();
  QApplication::processEvents();
  for (auto _ : state) {
    std::unique_ptr<AppDelegate> delegate = LaunchToFirstFrame(folder.path().toStdString());
    state.PauseTiming();
    delegate.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrameExistingProfile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const auto processStart = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  application = &app;
  {
    // The first launch pays for the toolkit's own start (fonts, styles) as a real start does.
    QTemporaryDir folder;
    LaunchToFirstFrame(folder.path().toStdString()).reset();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
            .count();
    std::printf("cold start to first frame (toolkit start included): %.1f ms\n", ms);
    QApplication::processEvents();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
