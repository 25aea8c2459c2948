#pragma once

#include <functional>

class Dialogs;

// Every page's handlers run through one of these: a handler that fails (a profile or the profile
// index that cannot be written, a source that cannot start, …) shows an error alert with the
// failure's message on the page's dialogs, instead of letting the exception reach the event loop.
// It catches only; what the handler changed before it threw stays, so handlers run every check
// before they change anything.
//
// Holds the dialogs service, which must outlive it (the page's PlatformServices do). UI thread
// only.
class GuardedHandler {
 public:
  explicit GuardedHandler(Dialogs& dialogs) : dialogs_(&dialogs) {}

  // Runs body; false (and the alert shown) when it threw.
  bool Run(const std::function<void()>& body) const;
  // body wrapped for a toolbar item, a button, a hub subscription or a posted callback.
  std::function<void()> Wrap(std::function<void()> body) const;

 private:
  Dialogs* dialogs_;
};
