#pragma once

#include <deque>
#include <string>

#include "platform/DialogRequest.h"
#include "platform/Dialogs.h"

// For tests: dialogs wait in a queue that the test reads and answers, oldest first.
class ScriptedDialogs : public Dialogs {
 public:
  void ShowAlert(const std::string& title, const std::string& message, const std::string& button,
                 std::function<void()> done = {}) override;
  void ShowConfirmation(const std::string& title, const std::string& message,
                        const std::string& accept, const std::string& reject,
                        std::function<void(bool accepted)> done) override;
  void ShowActionSheet(const std::string& title, const std::string& cancel,
                       const std::string& destructive, const std::vector<std::string>& buttons,
                       std::function<void(const std::string& answer)> done) override;

  bool HasPending() const { return !pending_.empty(); }
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  // The oldest pending dialog; call only when HasPending().
  const DialogRequest& Front() const { return pending_.front(); }
  const std::deque<DialogRequest>& pending() const { return pending_; }
  // Answers the oldest dialog with one of its buttons (its text must be among them) and runs its
  // handler, which may queue further dialogs. Returns false when nothing is pending or the text
  // is not one of its buttons.
  bool Answer(const std::string& buttonText);
  // Answers the oldest dialog with its button at the index (see DialogRequest::buttons).
  bool AnswerIndex(int index);
  // Alert: its button; confirmation: accept; action sheet: cancel.
  bool Accept();

 private:
  std::deque<DialogRequest> pending_;
};
