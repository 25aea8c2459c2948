#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "display/DisplayTexts.h"
#include "platform/Dialogs.h"

// Wraps a callback (a dialog's answer, a timer tick) so that it does nothing once its page is
// gone: the page clears `alive` in its destructor.
template <class F>
auto WhileAlive(const std::shared_ptr<bool>& alive, F f) {
  return [token = std::weak_ptr<bool>(alive), f = std::move(f)](auto&&... args) {
    const std::shared_ptr<bool> held = token.lock();
    if (held && *held) f(std::forward<decltype(args)>(args)...);
  };
}

// Runs a handler's body; an error that escapes it (a file that cannot be written, a thread that
// cannot start) is shown in an error alert instead of reaching the event loop.
template <class F>
void RunGuarded(Dialogs& dialogs, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    dialogs.ShowAlert(ErrorAlertTitle, error.what(), ConfirmButtonText);
  }
}
