#include "display/PlatformUiDispatcher.h"

#include <utility>

#include "platform/UiDispatch.h"

void PlatformUiDispatcher::Post(std::function<void()> work) {
  dispatch_->Post(std::move(work));
}
