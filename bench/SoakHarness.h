#pragma once

#include <chrono>
#include <string>

// What the soak programs share: a data folder whose default profile runs at once, a feeder that
// stands for the instrument, and the process's CPU time and resident memory.
namespace SoakHarness {

// CPU seconds (user and system) of RUSAGE_SELF or RUSAGE_THREAD.
double CpuSeconds(int who);
// The resident memory of this process, -1 when unknown.
long ResidentKiB();
// Writes the profile index and the default profile into `folder`: one source on `port` with
// device id "1", auto-start, and `screens` screens of one pane with four tiles that show
// Channel1 to Channel4 (none: the page's own default screen).
void WriteProfile(const std::string& folder, int port, int screens);

// The figures of one soak run.
struct Figures {
  double wallSeconds = 0;
  // The process's CPU share of one core, the feeder's own CPU time taken off.
  double cpuPercent = 0;
  long lists = 0;
  long residentStartKiB = 0;
  long residentEndKiB = 0;
  // The fourth value of the last list sent, and when it went.
  double lastSequence = 0;
  std::chrono::steady_clock::time_point lastSentAt;
};

// Runs the application's event loop for `seconds` while a feeder thread sends to `port`: names
// once a second and `rate` value lists a second, whose fourth value is their sequence number.
// With `memoryEvery` > 0 it prints the resident memory every so many seconds along the way.
Figures Run(int port, int rate, int seconds, int memoryEvery);

}  // namespace SoakHarness
