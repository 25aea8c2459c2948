/*
 * Simulates repeating timers on a clock held in now_. Advance repeatedly picks the earliest due
 * tick, moves the clock to it and runs its callback, until nothing is due by the end time.
 */
#include "platform/testkit/ManualUiTimer.h"

#include <algorithm>

Subscription ManualUiTimer::Start(std::chrono::milliseconds interval,
                                  std::function<bool()> callback) {
  auto alive = std::make_shared<bool>(true);
  // A zero interval would tick forever within one Advance.
  auto step = std::max(interval, std::chrono::milliseconds(1));
  timers_.push_back(
      std::make_shared<Timer>(Timer{step, now_ + step, nextOrder_++, std::move(callback), alive}));
  return Subscription(alive);
}

int ManualUiTimer::Advance(std::chrono::milliseconds by) {
  const auto end = now_ + by;
  int ticks = 0;
  for (;;) {
    // Repeated before each tick, since a callback can end another timer's handle.
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return !*t->alive; });
    std::shared_ptr<Timer> next;
    for (const auto& t : timers_) {
      if (t->due <= end &&
          (!next || t->due < next->due || (t->due == next->due && t->order < next->order))) {
        next = t;
      }
    }
    if (!next) break;
    // Set before the callback, so a timer started inside it counts from this tick.
    now_ = next->due;
    // With a 30 ms interval, Advance(100) from zero ticks at 30, 60 and 90 and leaves the next due
    // at 120.
    next->due += next->interval;
    ++ticks;
    if (!next->callback()) *next->alive = false;
  }
  now_ = end;
  return ticks;
}

int ManualUiTimer::ActiveCount() const {
  return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                        [](const std::shared_ptr<Timer>& t) { return *t->alive; }));
}
