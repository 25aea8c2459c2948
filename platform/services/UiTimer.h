#pragma once

#include <chrono>
#include <functional>

#include "platform/services/Subscription.h"

// Starts repeating timers on the UI thread: the callback runs every interval while it returns
// true. The returned handle stops the timer when it is destroyed (with its owner).
class UiTimer {
 public:
  virtual ~UiTimer() = default;
  [[nodiscard]] virtual Subscription Start(std::chrono::milliseconds interval,
                                           std::function<bool()> callback) = 0;
};
