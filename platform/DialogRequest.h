#pragma once

#include <functional>
#include <string>
#include <vector>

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
