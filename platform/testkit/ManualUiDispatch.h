#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/services/UiDispatch.h"

// For tests: posted work waits in a queue until the test drains it on its own thread.
class ManualUiDispatch : public UiDispatch {
 public:
  void Post(std::function<void()> work) override;
  // Runs queued work in order, including work posted while draining; returns how many ran.
  int RunPending();
  int PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};
