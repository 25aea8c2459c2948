// A burst of datagrams over loopback to a running protocol source whose datagrams are decoded on
// a stand-in UI thread: how many it decodes per second and how many are lost.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/PlainReceiver.h"
#include "link/DisplayHost.h"
#include "link/FixedNumber.h"
#include "link/ProtocolSource.h"
#include "link/UiDispatcher.h"
#include "tools/FakeInstrument.h"

namespace {

using Clock = std::chrono::steady_clock;

// One thread that runs posted work in order, as the UI thread's event loop does.
class LoopDispatcher : public UiDispatcher {
 public:
  LoopDispatcher() : thread_([this] { Loop(); }) {}
  ~LoopDispatcher() override {
    {
      // Setting the flag under the mutex keeps it from slipping in between Loop's check of its
      // condition and its sleep, which would lose the notification and hang the join.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    thread_.join();
  }
  void Post(std::function<void()> work) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(work));
    }
    ready_.notify_one();
  }
  // Runs work on the loop thread and waits for it.
  void Call(std::function<void()> work) {
    std::promise<void> done;
    // Capturing locals by reference works because Call does not return until done is set; calling
    // it from the loop thread itself would wait forever.
    Post([&] {
      work();
      done.set_value();
    });
    done.get_future().wait();
  }

 private:
  void Loop() {
    std::deque<std::function<void()>> batch;
    for (;;) {
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Leaves only on an empty queue, so work posted before the stop still runs before the join
        // returns.
        if (queue_.empty()) return;
        // Takes the whole queue at once and runs it unlocked, so a work item can itself call Post
        // without deadlocking; whatever it posts lands in a later batch.
        batch.swap(queue_);
      }
      for (auto& work : batch) work();
      batch.clear();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  // Declared last: members are constructed in order of declaration, and Loop uses the others as
  // soon as the thread starts.
  std::thread thread_;
};

class CountingHost : public DisplayHost {
 public:
  void BroadcastToScreens(DataSource&) override {}
  void Pulse(DataSource&) override { pulses.fetch_add(1, std::memory_order_relaxed); }
  void DeliverValue(const std::string&, const std::string&, double) override {}
  void PassNotice(const std::string&) override {}
  std::string clientTag() const override { return "B1"; }
  std::atomic<long long> pulses{0};
};

// state.range(0): datagrams per second asked of the sender, 0 = as fast as it can.
void BM_LinkBurst(benchmark::State& state) {
  const long long burst = 100000;
  const double rate = static_cast<double>(state.range(0));
  for (auto _ : state) {
    LoopDispatcher dispatcher;
    CountingHost host;
    int port = PlainReceiver::FreePort();
    auto source = std::make_unique<ProtocolSource>(nullptr, 0, LinkServices{&host, &dispatcher});
    source->SetPort(port);
    source->SetDeviceId("dev");
    std::vector<std::string> names;
    std::vector<double> values;
    for (int i = 0; i < 16; ++i) {
      names.push_back("ch" + std::to_string(i));
      values.push_back(i * 1.5);
    }
    // From here on the source is touched on the loop thread alone: the names check, Stop and the
    // destruction go through Call as well.
    dispatcher.Call([&] { source->Start(); });
    FakeInstrument instrument(port, false);
    // Names first, until they are decoded: also proves the worker has bound.
    auto named = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < named) {
      // UDP drops what is sent before the port is bound, so the names are repeated until they show
      // up.
      instrument.SendNames("dev", names);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      bool ready = false;
      dispatcher.Call([&] { ready = source->names().size() == names.size(); });
      if (ready) break;
    }
    auto lsv = FakeInstrument::ValuesSentence("dev", values);

    auto start = Clock::now();
    long long sent = 0;
    for (long long i = 0; i < burst; ++i) {
      if (rate > 0) {
        // Due times count from start, so one late send does not delay the rest: at 50000 per
        // second, datagram 25000 is due after 0.5 s. The loop spins because gaps of 20
        // microseconds are too short for a sleep to hit.
        auto due = start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(static_cast<double>(i) / rate));
        while (Clock::now() < due) {
        }
      }
      // A send that fails is left out of the count, so it does not show up as lost.
      if (instrument.Send(lsv) == static_cast<int>(lsv.size())) ++sent;
    }
    auto sent_at = Clock::now();
    // Wait until decoding settles: no progress for 300 ms.
    long long seen = -1;
    auto last_progress = Clock::now();
    while (Clock::now() - last_progress < std::chrono::milliseconds(300)) {
      long long now_seen = host.pulses.load();
      if (now_seen != seen) {
        seen = now_seen;
        last_progress = Clock::now();
      }
      if (seen >= sent) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // With losses the end is the last progress seen, so the 300 ms of silence do not lower the
    // decode rate.
    auto done = seen >= sent ? Clock::now() : last_progress;
    // Two separate calls, so that work posted during Stop runs before the source is destroyed.
    dispatcher.Call([&] { source->Stop(); });
    dispatcher.Call([&] { source.reset(); });

    double send_seconds = std::chrono::duration<double>(sent_at - start).count();
    double decode_seconds = std::chrono::duration<double>(done - start).count();
    state.counters["sent/s"] = static_cast<double>(sent) / send_seconds;
    state.counters["decoded/s"] = static_cast<double>(seen) / decode_seconds;
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["lost"] = static_cast<double>(sent - seen);
  }
}
// One iteration is a whole burst, and a further one would overwrite the counters. Real time is
// reported because the decoding runs outside the benchmark thread.
BENCHMARK(BM_LinkBurst)
    ->Arg(0)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
