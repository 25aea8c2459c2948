/*
 * Runs a handler and turns whatever it throws into an error alert and a false result.
 */
#include "display/GuardedHandler.h"

#include <exception>
#include <string>
#include <utility>

#include "display/DisplayTexts.h"
#include "platform/navigation/Dialogs.h"

bool GuardedHandler::Run(const std::function<void()>& body) const {
  std::string message;
  try {
    body();
    return true;
  } catch (const std::exception& error) {
    message = error.what();
  } catch (...) {
    message = UnknownErrorText;
  }
  dialogs_->ShowAlert(ErrorAlertTitle, message, AcknowledgeButtonText);
  return false;
}

std::function<void()> GuardedHandler::Wrap(std::function<void()> body) const {
  // Copies the guard into the closure, so the wrapped handler needs only the dialogs to outlive
  // it.
  return [guard = *this, body = std::move(body)] { guard.Run(body); };
}
