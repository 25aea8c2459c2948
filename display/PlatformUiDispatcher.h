#pragma once

#include <functional>

#include "link/UiDispatcher.h"

class UiDispatch;

// Hands the link's posts to the platform's UI-thread dispatch. The dispatch must outlive it.
class PlatformUiDispatcher : public UiDispatcher {
 public:
  explicit PlatformUiDispatcher(UiDispatch& dispatch) : dispatch_(&dispatch) {}
  void Post(std::function<void()> work) override;

 private:
  UiDispatch* dispatch_;
};
