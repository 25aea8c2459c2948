// handover_bench [seconds per trial]: the highest rate of 16-value lists that a receiver takes
// without losing one, for the plain C receive loop (recvfrom and decode on one thread) and for a
// protocol source whose datagrams reach the Qt event loop through the application's dispatcher.
// Rates rise by a quarter until a loss, then are narrowed down; the ratio of the two is printed.

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bench/PlainReceiver.h"
#include "display/PlatformUiDispatcher.h"
#include "link/DisplayHost.h"
#include "link/ProtocolSource.h"
#include "link/SentenceCodec.h"
#include "platform/services/QtUiDispatch.h"
#include "tools/FakeInstrument.h"

namespace {

using Clock = std::chrono::steady_clock;

double trialSeconds = 1.0;
// The rate the last paced send reached.
double achievedRate = 0;

class CountingHost : public DisplayHost {
 public:
  void BroadcastToScreens(DataSource&) override {}
  void Pulse(DataSource&) override { ++pulses; }
  void DeliverValue(const std::string&, const std::string&, double) override {}
  void PassNotice(const std::string&) override {}
  std::string clientTag() const override { return "B1"; }
  long long pulses = 0;
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int i = 0; i < 16; ++i) names.push_back("ch" + std::to_string(i));
  return names;
}

std::vector<std::uint8_t> ValueList() {
  std::vector<double> values;
  for (int i = 0; i < 16; ++i) values.push_back(1000 + i * 12.345);
  return FakeInstrument::ValuesSentence("dev", values);
}

// Sends `count` value lists at `rate` per second from one socket, in groups of up to 16 per call
// so that the sender outpaces any receiver; the number sent.
long long SendPacedFromOneSocket(int port, double rate, long long count, double& achieved) {
  const auto list = ValueList();
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  constexpr int Group = 16;
  iovec part{const_cast<std::uint8_t*>(list.data()), list.size()};
  std::array<mmsghdr, Group> messages{};
  for (auto& message : messages) {
    message.msg_hdr.msg_iov = &part;
    message.msg_hdr.msg_iovlen = 1;
  }
  const auto start = Clock::now();
  long long sent = 0;
  while (sent < count) {
    const auto due = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(static_cast<double>(sent) / rate));
    while (Clock::now() < due) {
    }
    // As many as are due now, at most a group.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    long long due_count = std::min<long long>(count, static_cast<long long>(elapsed * rate) + 1);
    int group = static_cast<int>(std::clamp<long long>(due_count - sent, 1, Group));
    int done = ::sendmmsg(fd, messages.data(), static_cast<unsigned>(group), 0);
    if (done <= 0) break;
    sent += done;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  achieved = seconds > 0 ? static_cast<double>(sent) / seconds : 0;
  ::close(fd);
  return sent;
}

// SendPacedFromOneSocket from two threads, each with half the rate: one sending thread alone
// does not outpace the plain loop on a busy machine. Sets achievedRate.
long long SendPaced(int port, double rate, long long count) {
  double first = 0, second = 0;
  long long second_sent = 0;
  std::thread helper(
      [&] { second_sent = SendPacedFromOneSocket(port, rate / 2, count / 2, second); });
  long long sent = SendPacedFromOneSocket(port, rate / 2, count - count / 2, first);
  helper.join();
  achievedRate = first + second;
  return sent + second_sent;
}

// The same socket the data source opens, with the same buffer.
int OpenSocket(int port) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int bytes = 16 * 1024 * 1024;
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes) != 0) {
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return fd;
}

// True when every list sent at `rate` was decoded by the plain receive loop.
bool PlainLoopLossless(double rate) {
  const int port = PlainReceiver::FreePort();
  const int fd = OpenSocket(port);
  std::atomic<long long> decoded{0};
  std::atomic<bool> receiving{true};
  std::thread receiver([&] {
    SentenceCodec codec;
    codec.SetDeviceId("dev");
    for (std::uint8_t byte : FakeInstrument::NamesSentence("dev", Names())) codec.AddByte(byte);
    PlainReceiver::Run(fd, receiving, codec, 20,
                       [&] { decoded.fetch_add(1, std::memory_order_relaxed); });
  });
  const long long sent = SendPaced(port, rate, static_cast<long long>(rate * trialSeconds));
  long long seen = -1;
  auto last_progress = Clock::now();
  while (Clock::now() - last_progress < std::chrono::milliseconds(200) && seen < sent) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (decoded.load() != seen) {
      seen = decoded.load();
      last_progress = Clock::now();
    }
  }
  receiving = false;
  receiver.join();
  ::close(fd);
  return seen == sent;
}

// True when every list sent at `rate` reached the host (or was counted as shed) on the UI thread.
bool SourceLossless(double rate) {
  QtUiDispatch dispatch;
  PlatformUiDispatcher dispatcher(dispatch);
  CountingHost host;
  const int port = PlainReceiver::FreePort();
  auto source = std::make_unique<ProtocolSource>(nullptr, 0, LinkServices{&host, &dispatcher});
  source->SetPort(port);
  source->SetDeviceId("dev");
  source->Start();
  FakeInstrument instrument(port, false);
  const auto named_by = Clock::now() + std::chrono::seconds(10);
  while (source->names().empty() && Clock::now() < named_by) {
    instrument.SendNames("dev", Names());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  std::atomic<long long> sent{-1};
  std::thread sender(
      [&] { sent = SendPaced(port, rate, static_cast<long long>(rate * trialSeconds)); });
  long long seen = -1;
  auto last_progress = Clock::now();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    const long long now_seen = host.pulses + source->shedValueLists();
    if (now_seen != seen) {
      seen = now_seen;
      last_progress = Clock::now();
    }
    const long long total = sent.load();
    if (total >= 0 &&
        (seen >= total || Clock::now() - last_progress > std::chrono::milliseconds(200))) {
      break;
    }
  }
  sender.join();
  source->Stop();
  QCoreApplication::processEvents();
  return seen == sent.load();
}

// Highest lossless rate: up by a quarter until a loss, then four halvings of the gap. What counts
// is the rate the senders reached in the best lossless trial.
double LosslessRate(const char* name, const std::function<bool(double)>& lossless) {
  double best = 0;
  double good = 0;
  double bad = 0;
  for (double rate = 40000; rate < 1e6; rate *= 1.25) {
    const bool ok = lossless(rate);
    std::printf("  %-22s %8.0f lists/s (sent at %8.0f): %s\n", name, rate, achievedRate,
                ok ? "lossless" : "loss");
    std::fflush(stdout);
    if (!ok) {
      bad = rate;
      break;
    }
    good = rate;
    best = std::max(best, achievedRate);
  }
  if (bad == 0) return best;
  for (int i = 0; i < 4; ++i) {
    const double rate = (good + bad) / 2;
    const bool ok = lossless(rate);
    std::printf("  %-22s %8.0f lists/s (sent at %8.0f): %s\n", name, rate, achievedRate,
                ok ? "lossless" : "loss");
    std::fflush(stdout);
    (ok ? good : bad) = rate;
    if (ok) best = std::max(best, achievedRate);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc > 1) trialSeconds = std::max(0.2, std::atof(argv[1]));
  std::printf("16-value lists of %zu bytes, %.1f s per trial\n", ValueList().size(), trialSeconds);
  const double plain = LosslessRate("plain receive loop", PlainLoopLossless);
  const double source = LosslessRate("source + dispatcher", SourceLossless);
  std::printf(
      "lossless up to: plain receive loop %.0f lists/s, source with the application's "
      "dispatcher %.0f lists/s; ratio %.2f\n",
      plain, source, plain > 0 ? source / plain : 0.0);
  return 0;
}
