#pragma once

#include <functional>

// Runs work on the UI thread. Post may be called from any thread; work runs in the order posted,
// each item exactly once.
class UiDispatch {
 public:
  virtual ~UiDispatch() = default;
  virtual void Post(std::function<void()> work) = 0;
};
