#pragma once

#include <atomic>
#include <memory>

#include "platform/services/UiDispatch.h"

// Posts to the Qt application's event loop (the UI thread). Work still queued when the dispatcher
// is destroyed is dropped. The owner stops every posting thread before destroying it.
class QtUiDispatch : public UiDispatch {
 public:
  QtUiDispatch();
  ~QtUiDispatch() override;
  void Post(std::function<void()> work) override;

 private:
  std::shared_ptr<std::atomic<bool>> alive_;
};
