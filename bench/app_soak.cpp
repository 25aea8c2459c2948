// app_soak [seconds] [lists per second]: runs the whole application offscreen with its window
// shown, fed by an in-process fake instrument (names once a second, value lists at the given rate,
// default 20), for the given time (default 60 s). Prints the resident memory at the end and the
// application's CPU use (the feeding thread's own CPU time is taken off).

#include <sys/resource.h>
#include <sys/time.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ReferenceDashboard.h"
#include "display/DisplayElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "display/StatusLine.h"
#include "ios/AppDelegate.h"
#include "platform/FramePacer.h"
#include "tools/FakeInstrument.h"

namespace {

double Seconds(const timeval& t) {
  return t.tv_sec + t.tv_usec / 1e6;
}

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const int rate = argc > 2 ? std::atoi(argv[2]) : 20;
  if (seconds <= 0 || rate <= 0) {
    std::fprintf(stderr, "usage: app_soak [seconds > 0] [lists per second > 0]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const int port = 47000 + static_cast<int>(QCoreApplication::applicationPid() % 2000) * 2;
  {
    // The default profile, run at once, on a port of its own.
    std::ofstream index(folder.path().toStdString() + "/profiles.xml");
    index << "<?xml version=\"1.0\"?><Config current=\"Default\"><ProfileEntry name=\"Default\" "
             "file=\"Quillet0.xml\" profileId=\"0\" /></Config>";
    std::ofstream profile(folder.path().toStdString() + "/Quillet0.xml");
    profile << "<?xml version=\"1.0\"?><Config autoStart=\"1\" locked=\"0\"><Sources><Instrument "
               "type=\"0\" id=\"0\" port=\""
            << port << "\" retries=\"4\" enabled=\"1\" deviceId=\"1\" /></Sources></Config>";
  }
  // The feed of either phase: names once a second, value lists at `rate`, to `target`.
  std::atomic<bool> feeding{false};
  std::atomic<long> lists{0};
  double feederCpu = 0;
  auto feed = [&](int target) {
    FakeInstrument instrument(target, false);
    const std::vector<std::string> names = {"Channel1", "Channel2", "Channel3", "Channel4"};
    const auto period = std::chrono::microseconds(1000000 / rate);
    auto next = std::chrono::steady_clock::now();
    for (long n = 0; feeding.load(); ++n) {
      if (n % rate == 0) instrument.SendNames("1", names);
      const double t = n / static_cast<double>(rate);
      instrument.SendValues("1", {std::sin(t) * 100, t, std::cos(t) * 50, n % 1000 * 1.0});
      lists.fetch_add(1);
      next += period;
      std::this_thread::sleep_until(next);
    }
    feederCpu = CpuSeconds(RUSAGE_THREAD);
  };
  // Runs the event loop for `seconds` while feeding `target`; the process's CPU share of one
  // core over that time, the feeding thread's own time taken off.
  auto measure = [&](int target, bool printMemory) {
    lists = 0;
    feeding = true;
    std::thread feeder(feed, target);
    const double cpuStart = CpuSeconds(RUSAGE_SELF);
    const auto wallStart = std::chrono::steady_clock::now();
    const long rssStart = ResidentKiB();
    // Memory along the way, so that growth shows apart from the start-up's warm-up.
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
      const double at =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
      std::printf("  %5.1f s: resident %.1f MB\n", at, ResidentKiB() / 1024.0);
      std::fflush(stdout);
    });
    if (printMemory) sampler.start(10000);
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    QApplication::exec();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const long rssEnd = ResidentKiB();
    feeding = false;
    feeder.join();
    const double cpu = CpuSeconds(RUSAGE_SELF) - cpuStart - feederCpu;
    if (printMemory) {
      std::printf("ran %.1f s at %d value lists/s (%ld lists sent)\n", wall, rate, lists.load());
      std::printf("resident memory: %.1f MB after start, %.1f MB at the end\n", rssStart / 1024.0,
                  rssEnd / 1024.0);
    }
    return 100.0 * cpu / wall;
  };

  QSize windowSize;
  QRect statusRect;
  std::vector<QRect> tiles;
  double appCpu = 0;
  long long frames = 0;
  {
    AppDelegate delegate;
    LaunchOptions options;
    options.dataFolder = folder.path().toStdString();
    delegate.FinishedLaunching(app, options);
    const long long framesBefore = FramePacer::frameCount();
    appCpu = measure(port, true);
    frames = FramePacer::frameCount() - framesBefore;
    // The reference gets the same window, status line and tiles.
    QWidget* window = delegate.window();
    windowSize = window->size();
    MainDisplayPage& page = delegate.app()->mainPage();
    QWidget& status = page.statusLine().label();
    statusRect = QRect(status.mapTo(window, QPoint(0, 0)), status.size());
    for (const auto& screen : page.screens()) {
      if (!screen->IsShown()) continue;
      for (const auto& pane : screen->panes()) {
        for (DisplayElement* element : pane->elements()) {
          tiles.emplace_back(element->mapTo(window, QPoint(0, 0)), element->size());
        }
      }
    }
  }
  std::printf("CPU use of the application: %.2f %% of one core (%lld frames drawn, %.0f/s)\n",
              appCpu, frames, frames / static_cast<double>(seconds));
  double referenceCpu = 0;
  long long referenceRepaints = 0;
  {
    ReferenceDashboard reference(windowSize, statusRect, tiles, port + 2);
    reference.show();
    referenceCpu = measure(port + 2, false);
    referenceRepaints = reference.repaints();
  }
  std::printf(
      "CPU use of the reference dashboard (%zu tiles, plain QPainter, 60 Hz cap): %.2f %% "
      "of one core (%lld repaints)\n",
      tiles.size(), referenceCpu, referenceRepaints);
  std::printf("application / reference at %d lists/s: %.2f\n", rate,
              referenceCpu > 0 ? appCpu / referenceCpu : 0.0);
  return 0;
}
