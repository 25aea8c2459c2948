/*
 * Queues dialog requests until code answers them, without showing anything. The Show methods
 * reduce their different handlers to one callback that takes a button index. Answer and Accept
 * pick an index for the oldest request and hand it to AnswerIndex, which takes the request off the
 * queue and runs the callback; a refused answer leaves the queue unchanged.
 */
#include "platform/ScriptedDialogs.h"

#include <algorithm>

void ScriptedDialogs::ShowAlert(const std::string& title, const std::string& message,
                                const std::string& button, std::function<void()> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Alert;
  r.title = title;
  r.message = message;
  r.buttons = {button};
  r.answer = [done = std::move(done)](int) {
    if (done) done();
  };
  pending_.push_back(std::move(r));
}

void ScriptedDialogs::ShowConfirmation(const std::string& title, const std::string& message,
                                       const std::string& accept, const std::string& reject,
                                       std::function<void(bool)> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Confirmation;
  r.title = title;
  r.message = message;
  r.buttons = {accept, reject};
  r.answer = [done = std::move(done)](int index) {
    if (done) done(index == 0);
  };
  pending_.push_back(std::move(r));
}

void ScriptedDialogs::ShowActionSheet(const std::string& title, const std::string& cancel,
                                      const std::string& destructive,
                                      const std::vector<std::string>& buttons,
                                      std::function<void(const std::string&)> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ActionSheet;
  r.title = title;
  r.buttons = buttons;
  if (!destructive.empty()) r.buttons.push_back(destructive);
  r.buttons.push_back(cancel);
  r.cancel = cancel;
  r.destructive = destructive;
  // Captures the full list, so the index covers the added buttons too: with two list buttons and a
  // destructive one, 2 is destructive and 3 is cancel.
  r.answer = [buttons = r.buttons, done = std::move(done)](int index) {
    if (done) done(buttons[static_cast<size_t>(index)]);
  };
  pending_.push_back(std::move(r));
}

bool ScriptedDialogs::AnswerIndex(int index) {
  if (pending_.empty()) return false;
  const auto& buttons = pending_.front().buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  // Moved out and popped before the callback runs, so a handler may show or answer another dialog.
  // The buttons reference is dead after this.
  DialogRequest request = std::move(pending_.front());
  pending_.pop_front();
  if (request.answer) request.answer(index);
  return true;
}

bool ScriptedDialogs::Answer(const std::string& buttonText) {
  if (pending_.empty()) return false;
  const auto& buttons = pending_.front().buttons;
  // When two buttons share a text, the first one is chosen.
  auto it = std::find(buttons.begin(), buttons.end(), buttonText);
  if (it == buttons.end()) return false;
  return AnswerIndex(static_cast<int>(it - buttons.begin()));
}

bool ScriptedDialogs::Accept() {
  if (pending_.empty()) return false;
  const DialogRequest& front = pending_.front();
  // An action sheet has no accept button, so it is cancelled; for the other kinds index 0 is the
  // sole or accepting button.
  if (front.kind == DialogRequest::Kind::ActionSheet) return Answer(front.cancel);
  return AnswerIndex(0);
}
