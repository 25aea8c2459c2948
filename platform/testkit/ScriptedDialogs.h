#pragma once

#include <deque>
#include <string>

#include "platform/navigation/DialogRequest.h"
#include "platform/navigation/Dialogs.h"

// For tests: dialogs wait in a queue that the test reads and answers, oldest first.
class ScriptedDialogs : public Dialogs {
 public:
  bool HasPending() const { return !pending_.empty(); }
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  // The oldest pending dialog; call only when HasPending().
  const DialogRequest& Front() const { return pending_.front(); }
  const std::deque<DialogRequest>& pending() const { return pending_; }
  // Answers the oldest dialog with the first of its buttons with that text and runs its
  // handler, which may queue further dialogs. Returns false when nothing is pending or the text
  // is not one of its buttons.
  bool Answer(const std::string& buttonText);
  // Answers the oldest dialog with its button at the index (see DialogRequest::buttons).
  bool AnswerIndex(int index);
  // Alert: its button; confirmation: accept; action sheet: cancel.
  bool Accept();

 protected:
  void Enqueue(DialogRequest request) override;

 private:
  std::deque<DialogRequest> pending_;
};
