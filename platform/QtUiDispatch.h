#pragma once

#include <memory>

#include "platform/UiDispatch.h"

class QObject;

// Posts to the Qt event loop of the thread that created it (the UI thread). Work posted after the
// dispatcher is destroyed, or still queued then, is dropped.
class QtUiDispatch : public UiDispatch {
 public:
  QtUiDispatch();
  ~QtUiDispatch() override;
  void Post(std::function<void()> work) override;

 private:
  std::unique_ptr<QObject> receiver_;
};
