#include "display/PlatformUiDispatcher.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/services/UiDispatch.h"

struct PlatformUiDispatcher::Queue {
  std::mutex mutex;
  // Guarded by mutex.
  std::vector<std::function<void()>> waiting;
  bool wakeUpPosted = false;
  std::atomic<bool> alive{true};
  // UI thread only: the work taken and not yet run. A nested event loop inside one piece of work
  // takes later posts behind the rest of this batch, so the order holds.
  std::deque<std::function<void()>> taken;
  int depth = 0;

  // On the UI thread: runs everything posted up to now; later posts wake it again.
  void RunWaiting() {
    {
      std::lock_guard lock(mutex);
      for (auto& work : waiting) taken.push_back(std::move(work));
      waiting.clear();
      wakeUpPosted = false;
    }
    ++depth;
    while (!taken.empty() && alive.load()) {
      std::function<void()> work = std::move(taken.front());
      taken.pop_front();
      if (work) work();
    }
    if (--depth == 0 && !alive.load()) taken.clear();
  }
};

PlatformUiDispatcher::PlatformUiDispatcher(UiDispatch& dispatch)
    : dispatch_(&dispatch), queue_(std::make_shared<Queue>()) {}

PlatformUiDispatcher::~PlatformUiDispatcher() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->alive = false;
    dropped.swap(queue_->waiting);
  }
}

void PlatformUiDispatcher::Post(std::function<void()> work) {
  bool wake = false;
  {
    std::lock_guard lock(queue_->mutex);
    if (!queue_->alive) return;
    queue_->waiting.push_back(std::move(work));
    wake = !queue_->wakeUpPosted;
    queue_->wakeUpPosted = true;
  }
  if (wake) dispatch_->Post([queue = queue_] { queue->RunWaiting(); });
}
