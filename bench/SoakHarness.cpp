/*
 * Feeds a running application with synthetic values and measures what that costs it.
 * WriteProfile() prepares the data folder before the launch; Run() then starts a feeder thread,
 * blocks in the Qt event loop until a timer quits it, stops the feeder and fills in the figures.
 * The feeder shares the process, so its own CPU time is measured and subtracted. Run() needs an
 * existing QCoreApplication and must be called on that application's thread.
 */
#include "bench/SoakHarness.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "tools/FakeInstrument.h"

namespace SoakHarness {

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the six characters of the label; atol passes over the blanks and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

void WriteProfile(const std::string& folder, int port, int screens) {
  std::ofstream index(folder + "/profiles.xml");
  index << "<?xml version=\"1.0\"?><Config current=\"Default\"><ProfileEntry name=\"Default\" "
           "file=\"Quillet0.xml\" profileId=\"0\" /></Config>";
  std::ofstream profile(folder + "/Quillet0.xml");
  profile << "<?xml version=\"1.0\"?><Config autoStart=\"1\" locked=\"0\"><Sources><Instrument "
             "type=\"0\" id=\"0\" port=\""
          << port << "\" retries=\"4\" enabled=\"1\" deviceId=\"1\" /></Sources>";
  if (screens > 0) {
    profile << "<Screens>";
    for (int s = 0; s < screens; ++s) {
      profile << "<ScreenTag" << s << " name=\"S" << s << "\" kind=\"0\"><PaneTag0 weight=\"1\">";
      for (int e = 0; e < 4; ++e) {
        // Numbered from 1, so ElementTag0 shows Channel1, the first name the feeder sends.
        profile << "<ElementTag" << e << " name=\"Channel" << e + 1 << "\" caption=\"Channel"
                << e + 1 << "\" kind=\"0\" decimals=\"2\" weight=\"1\" sourceId=\"0\"/>";
      }
      profile << "</PaneTag0></ScreenTag" << s << ">";
    }
    profile << "</Screens>";
  }
  profile << "</Config>";
}

Figures Run(int port, int rate, int seconds, int memoryEvery) {
  Figures figures;
  std::atomic<bool> feeding{true};
  std::atomic<long> lists{0};
  double feederCpu = 0;
  std::thread feeder([&] {
    FakeInstrument instrument(port, false);
    const std::vector<std::string> names = {"Channel1", "Channel2", "Channel3", "Channel4"};
    // The rate must be positive; 20 lists a second give a period of 50000 microseconds.
    const auto period = std::chrono::microseconds(1000000 / rate);
    auto next = std::chrono::steady_clock::now();
    for (long n = 0; feeding.load(); ++n) {
      if (n % rate == 0) instrument.SendNames("1", names);
      const double t = static_cast<double>(n) / rate;
      instrument.SendValues("1", {std::sin(t) * 100, t, std::cos(t) * 50, static_cast<double>(n)});
      figures.lastSequence = static_cast<double>(n);
      figures.lastSentAt = std::chrono::steady_clock::now();
      lists.fetch_add(1);
      // Advancing a fixed schedule, rather than sleeping for one period after each send, keeps the
      // sending time from adding up as drift.
      next += period;
      std::this_thread::sleep_until(next);
    }
    // RUSAGE_THREAD covers the calling thread, so this has to run inside the feeder.
    feederCpu = CpuSeconds(RUSAGE_THREAD);
  });
  const double cpuStart = CpuSeconds(RUSAGE_SELF);
  const auto wallStart = std::chrono::steady_clock::now();
  figures.residentStartKiB = ResidentKiB();
  // Memory along the way, so that growth shows apart from the start-up's warm-up.
  QTimer sampler;
  QObject::connect(&sampler, &QTimer::timeout, [&] {
    const double at =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("  %5.1f s: resident %.1f MB\n", at, ResidentKiB() / 1024.0);
    std::fflush(stdout);
  });
  if (memoryEvery > 0) sampler.start(memoryEvery * 1000);
  QTimer::singleShot(seconds * 1000, QCoreApplication::instance(), &QCoreApplication::quit);
  QCoreApplication::exec();
  sampler.stop();
  figures.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  figures.residentEndKiB = ResidentKiB();
  feeding = false;
  // feederCpu and the last-sent fields are plain variables written by the feeder, so they may be
  // read only after this join.
  feeder.join();
  const double cpu = CpuSeconds(RUSAGE_SELF) - cpuStart - feederCpu;
  // For example, 6 CPU seconds over 60 s of wall time give 10 percent; several busy threads can
  // push it above 100.
  figures.cpuPercent = 100.0 * cpu / figures.wallSeconds;
  figures.lists = lists.load();
  return figures;
}

}  // namespace SoakHarness
