#pragma once

#include <functional>
#include <memory>

#include "link/UiDispatcher.h"

class UiDispatch;

// Hands the link's posts to the platform's UI-thread dispatch. Posts made while earlier ones
// still wait join them: the whole batch runs from one wake-up of the UI thread, in posting order.
// The dispatch must outlive it; work still waiting when it is destroyed is dropped.
class PlatformUiDispatcher : public UiDispatcher {
 public:
  explicit PlatformUiDispatcher(UiDispatch& dispatch);
  ~PlatformUiDispatcher() override;
  PlatformUiDispatcher(const PlatformUiDispatcher&) = delete;
  PlatformUiDispatcher& operator=(const PlatformUiDispatcher&) = delete;
  // Any thread.
  void Post(std::function<void()> work) override;

 private:
  struct Queue;
  UiDispatch* dispatch_;
  // Shared with the posted wake-up, which may run after this dispatcher is gone.
  std::shared_ptr<Queue> queue_;
};
