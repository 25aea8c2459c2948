#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/services/UiTimer.h"

// For tests: a clock that only moves when the test advances it; due ticks run in time order (ties
// in start order) on the test's thread.
class ManualUiTimer : public UiTimer {
 public:
  [[nodiscard]] Subscription Start(std::chrono::milliseconds interval,
                                   std::function<bool()> callback) override;
  // Moves the clock forward, running every tick that falls due; returns how many ticks ran.
  int Advance(std::chrono::milliseconds by);
  std::chrono::milliseconds Now() const { return now_; }
  // Timers that still repeat and whose handle is alive.
  int ActiveCount() const;

 private:
  struct Timer {
    std::chrono::milliseconds interval;
    std::chrono::milliseconds due;
    std::uint64_t order;
    std::function<bool()> callback;
    std::shared_ptr<bool> alive;
  };
  std::vector<std::shared_ptr<Timer>> timers_;
  std::chrono::milliseconds now_{0};
  std::uint64_t nextOrder_ = 0;
};
