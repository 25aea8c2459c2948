#pragma once

// Small fakes for the link's tests: a dispatcher drained by hand, a host that records its calls,
// free UDP ports and hand-made frames.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/DataSource.h"
#include "link/DisplayHost.h"
#include "link/UiDispatcher.h"

namespace linktest {

using namespace std::chrono_literals;

// Deadline for anything that waits on the network or the worker; generous, so tests never flake.
inline constexpr auto Patience = 10s;

class ManualDispatcher : public UiDispatcher {
 public:
  void Post(std::function<void()> work) override {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(work));
    }
    posted_.notify_all();
  }

  std::size_t Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
  }

  // Runs everything posted so far (and whatever that posts) on the calling thread.
  std::size_t Drain() {
    std::size_t ran = 0;
    for (;;) {
      std::function<void()> work;
      {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return ran;
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      work();
      ++ran;
    }
  }

  // Drains until done() holds; false at the deadline.
  template <typename Done>
  bool DrainUntil(Done done, std::chrono::milliseconds patience = Patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
      Drain();
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, 5ms, [this] { return !queue_.empty(); });
    }
  }

  // Waits without running anything until done() holds, looking again at each post and at least
  // every millisecond; false at the deadline.
  template <typename Done>
  bool WaitUntil(Done done, std::chrono::milliseconds patience = Patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::unique_lock lock(mutex_);
      posted_.wait_for(lock, 1ms);
    }
    return true;
  }

  // Waits without running anything until at least count pieces of work are queued.
  bool WaitForPending(std::size_t count, std::chrono::milliseconds patience = Patience) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, patience, [&] { return queue_.size() >= count; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
};

class RecordingHost : public DisplayHost {
 public:
  void BroadcastToScreens(DataSource& source) override {
    calls.push_back("names:" + std::to_string(source.names().size()));
    if (throwOnNames) throw std::runtime_error("host failed");
  }
  void Pulse(DataSource& source) override {
    calls.push_back("values:" + std::to_string(source.values().size()));
  }
  void DeliverValue(const std::string& name, const std::string& text, double value) override {
    calls.push_back("item:" + name + "|" + text + "|" + std::to_string(value));
  }
  void PassNotice(const std::string& text) override { calls.push_back("notice:" + text); }
  std::string clientTag() const override { return tag; }

  std::vector<std::string> calls;
  std::string tag = "T42";
  bool throwOnNames = false;
};

inline int BindUdp(int port) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    return fd;
  }
  if (fd >= 0) ::close(fd);
  return -1;
}

inline int LocalPort(int fd) {
  sockaddr_in local{};
  socklen_t size = sizeof local;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
  return ntohs(local.sin_port);
}

// A port p that is free now, with p + 1 free as well, chosen by the system, so parallel test
// runs don't collide.
inline int FreePortPair() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    int fd = BindUdp(0);
    int port = LocalPort(fd);
    int next = port < 65535 ? BindUdp(port + 1) : -1;
    ::close(fd);
    if (next >= 0) {
      ::close(next);
      return port;
    }
  }
  throw std::runtime_error("no free pair of UDP ports");
}

inline std::uint8_t Xor(const std::string& text) {
  std::uint8_t sum = 0;
  for (char c : text) sum ^= static_cast<std::uint8_t>(c);
  return sum;
}

// "$" + body + "*" + two upper-case hexadecimal digits + the 0 byte, computed here
// independently of the codec.
inline std::string Frame(const std::string& body) {
  static const char* digits = "0123456789ABCDEF";
  std::uint8_t sum = Xor(body);
  std::string frame = "$" + body + "*";
  frame += digits[sum >> 4];
  frame += digits[sum & 15];
  frame += '\0';
  return frame;
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace linktest
