#pragma once

#include <functional>

// Runs work on the UI thread. Post may be called from any thread; posted functions run in the
// order posted, each exactly once.
class UiDispatcher {
 public:
  virtual ~UiDispatcher() = default;
  virtual void Post(std::function<void()> work) = 0;
};
