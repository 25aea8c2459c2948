#pragma once

#include <functional>

// Runs work on the UI thread. Post may be called from any thread; work runs in the order posted,
// each item exactly once.
// link/UiDispatcher.h declares the same shape for the link, which is plain C++ and may not include
// platform/ (nor platform/ the link); display/PlatformUiDispatcher joins the two.
class UiDispatch {
 public:
  virtual ~UiDispatch() = default;
  virtual void Post(std::function<void()> work) = 0;
};
