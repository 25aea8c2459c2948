/*
 * Queues posted work under a mutex until RunPending drains it on the caller's thread.
 */
#include "platform/testkit/ManualUiDispatch.h"

void ManualUiDispatch::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
}

int ManualUiDispatch::RunPending() {
  int ran = 0;
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return ran;
      work = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs with the mutex released, because work may call Post, which locks it again.
    if (work) work();
    ++ran;
  }
}

int ManualUiDispatch::PendingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size());
}
