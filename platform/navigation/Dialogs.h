#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/DialogRequest.h"

// Alerts and action sheets. All are asynchronous: the call returns at once and the handler runs
// when the user answers. Several may be pending; they are shown one at a time, in call order.
// Each call becomes a DialogRequest; the kind of dialog service decides how it is answered.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // One button; done (optional) runs when it is pressed.
  void ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                 std::function<void()> done = {});
  // Two buttons; done gets true for accept, false for reject.
  void ShowConfirmation(const std::string& title, const std::string& message,
                        const std::string& accept, const std::string& reject,
                        std::function<void(bool accepted)> done);
  // A list of buttons plus a cancel button (and an optional destructive one, empty for none);
  // done gets the chosen button's text, or the cancel text.
  void ShowActionSheet(const std::string& title, const std::string& cancel,
                       const std::string& destructive, const std::vector<std::string>& buttons,
                       std::function<void(const std::string& answer)> done);
  // An action sheet of `buttons` and a cancel button that answers with a position: done gets the
  // index of the chosen button in `buttons`, or -1 for cancel. Any button text can be chosen,
  // even one that equals another button's or the cancel text.
  void ShowChoiceSheet(const std::string& title, const std::string& cancel,
                       const std::vector<std::string>& buttons,
                       std::function<void(int chosen)> done);

 protected:
  // Queues one dialog behind those already pending.
  virtual void Enqueue(DialogRequest request) = 0;
};
