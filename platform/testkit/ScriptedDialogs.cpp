/*
 * Holds dialogs in a queue until the test answers the front one; Answer and Accept only choose an
 * index, and AnswerIndex does the checking, removing and calling.
 */
#include "platform/testkit/ScriptedDialogs.h"

#include <algorithm>

void ScriptedDialogs::Enqueue(DialogRequest request) {
  pending_.push_back(std::move(request));
}

bool ScriptedDialogs::AnswerIndex(int index) {
  if (pending_.empty()) return false;
  const auto& buttons = pending_.front().buttons;
  if (index < 0 || index >= static_cast<int>(buttons.size())) return false;
  // The request leaves the queue before its handler runs, so a handler that queues or answers
  // dialogs sees only those still waiting.
  DialogRequest request = std::move(pending_.front());
  pending_.pop_front();
  if (request.answer) request.answer(index);
  return true;
}

bool ScriptedDialogs::Answer(const std::string& buttonText) {
  if (pending_.empty()) return false;
  const auto& buttons = pending_.front().buttons;
  auto it = std::find(buttons.begin(), buttons.end(), buttonText);
  if (it == buttons.end()) return false;
  return AnswerIndex(static_cast<int>(it - buttons.begin()));
}

bool ScriptedDialogs::Accept() {
  if (pending_.empty()) return false;
  const DialogRequest& front = pending_.front();
  // The cancel button is the sheet's last, whatever other button shares its text.
  if (front.kind == DialogRequest::Kind::ActionSheet) {
    // Three buttons give index 2; none gives -1, which AnswerIndex refuses.
    return AnswerIndex(static_cast<int>(front.buttons.size()) - 1);
  }
  return AnswerIndex(0);
}
