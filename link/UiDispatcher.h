#pragma once

#include <functional>

// Runs work on the UI thread. Post may be called from any thread; posted functions run in the
// order posted, each exactly once.
// platform/services/UiDispatch.h declares the same shape for the toolkit. The link is plain C++ and
// may not include platform/, and platform/ knows nothing of Quillet, so each bottom layer declares
// its own; display/PlatformUiDispatcher joins the two (and batches the receive workers' posts).
class UiDispatcher {
 public:
  virtual ~UiDispatcher() = default;
  virtual void Post(std::function<void()> work) = 0;
};
