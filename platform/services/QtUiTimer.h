#pragma once

#include "platform/services/UiTimer.h"

// Repeating timers on Qt's event loop.
class QtUiTimer : public UiTimer {
 public:
  [[nodiscard]] Subscription Start(std::chrono::milliseconds interval,
                                   std::function<bool()> callback) override;
};
