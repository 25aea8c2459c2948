#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/navigation/NavigationTexts.h"

// One pending dialog as the dialog services queue it.
struct DialogRequest {
  enum class Kind { Alert, Confirmation, ActionSheet };
  Kind kind = Kind::Alert;
  std::string title;
  std::string message;
  // Alert: {button}. Confirmation: {accept, reject}. Action sheet: the list buttons, then the
  // destructive button when there is one, then the cancel button last.
  std::vector<std::string> buttons;
  std::string cancel;       // action sheets only
  std::string destructive;  // action sheets only, may be empty
  // Called once with the index of the chosen button in buttons.
  std::function<void(int buttonIndex)> answer;
};

// The object name of a shown dialog's button at this index of DialogRequest::buttons: for an alert
// 0 is its button; for a confirmation 0 accepts and 1 rejects; an action sheet's cancel button is
// the last. Tests find a dialog's buttons by it, whatever the caller's texts.
inline std::string DialogButtonObjectName(int index) {
  std::string name = DialogButtonObjectNamePrefix;
  name += std::to_string(index);
  return name;
}
