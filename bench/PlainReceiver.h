#pragma once

#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "link/SentenceCodec.h"

// The plain receive loop that the benchmarks measure the application against: recv and decode on
// one thread, no dispatcher, no host.
namespace PlainReceiver {

// A UDP port of the loopback that was free a moment ago.
int FreePort();

// While `running` holds, takes every datagram that arrives on `fd` (waiting at most waitMs at a
// time), feeds it to `codec` and calls onValueList() after each complete value list.
template <class OnValueList>
void Run(int fd, const std::atomic<bool>& running, SentenceCodec& codec, int waitMs,
         OnValueList&& onValueList) {
  std::vector<std::uint8_t> buffer(65536);
  while (running.load(std::memory_order_relaxed)) {
    pollfd wait{fd, POLLIN, 0};
    if (::poll(&wait, 1, waitMs) <= 0) continue;
    const ssize_t size = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (size <= 0) continue;
    std::span<const std::uint8_t> rest(buffer.data(), static_cast<std::size_t>(size));
    while (!rest.empty()) {
      SentenceType type;
      std::size_t consumed;
      codec.Feed(rest, type, consumed);
      rest = rest.subspan(consumed);
      if (type == SentenceType::LSV) onValueList();
    }
  }
}

}  // namespace PlainReceiver
