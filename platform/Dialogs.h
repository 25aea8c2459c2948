#pragma once

#include <functional>
#include <string>
#include <vector>

// Alerts and action sheets. All are asynchronous: the call returns at once and the handler runs
// when the user answers. Several may be pending; they are shown one at a time, in call order.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // One button; done (optional) runs when it is pressed.
  virtual void ShowAlert(const std::string& title, const std::string& message,
                         const std::string& button, std::function<void()> done = {}) = 0;
  // Two buttons; done gets true for accept, false for reject.
  virtual void ShowConfirmation(const std::string& title, const std::string& message,
                                const std::string& accept, const std::string& reject,
                                std::function<void(bool accepted)> done) = 0;
  // A list of buttons plus a cancel button (and an optional destructive one, empty for none);
  // done gets the chosen button's text, or the cancel text.
  virtual void ShowActionSheet(const std::string& title, const std::string& cancel,
                               const std::string& destructive,
                               const std::vector<std::string>& buttons,
                               std::function<void(const std::string& answer)> done) = 0;
};
