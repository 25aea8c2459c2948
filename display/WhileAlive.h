#pragma once

#include <memory>
#include <utility>

// Wraps a callback (a dialog's answer) so that it does nothing once its page is gone: the page
// clears `alive` in its destructor.
template <class F>
auto WhileAlive(const std::shared_ptr<bool>& alive, F f) {
  return [token = std::weak_ptr<bool>(alive), f = std::move(f)](auto&&... args) {
    const std::shared_ptr<bool> held = token.lock();
    if (held && *held) f(std::forward<decltype(args)>(args)...);
  };
}
