/*
 * Turns each call into a DialogRequest and passes it to the derived class's Enqueue. The caller's
 * handler is wrapped in an answer that translates the pressed button's index into what that caller
 * expects: nothing, a bool, a text or a position. The order in which buttons are filled in
 * therefore decides what an index means.
 */
#include "platform/navigation/Dialogs.h"

void Dialogs::ShowAlert(const std::string& title, const std::string& message,
                        const std::string& button, std::function<void()> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Alert;
  r.title = title;
  r.message = message;
  r.buttons = {button};
  r.answer = [done = std::move(done)](int) {
    if (done) done();
  };
  Enqueue(std::move(r));
}

void Dialogs::ShowConfirmation(const std::string& title, const std::string& message,
                               const std::string& accept, const std::string& reject,
                               std::function<void(bool)> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::Confirmation;
  r.title = title;
  r.message = message;
  r.buttons = {accept, reject};
  // Index 0 is accept because it was put first; any other index counts as a rejection.
  r.answer = [done = std::move(done)](int index) {
    if (done) done(index == 0);
  };
  Enqueue(std::move(r));
}

void Dialogs::ShowActionSheet(const std::string& title, const std::string& cancel,
                              const std::string& destructive,
                              const std::vector<std::string>& buttons,
                              std::function<void(const std::string&)> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ActionSheet;
  r.title = title;
  r.buttons = buttons;
  // Buttons A and B with destructive D and cancel C become A, B, D, C, at indexes 0 to 3; without
  // D, cancel moves to 2.
  if (!destructive.empty()) r.buttons.push_back(destructive);
  r.buttons.push_back(cancel);
  r.cancel = cancel;
  r.destructive = destructive;
  // The lambda keeps its own copy of the list, as r is moved away below. The index must lie within
  // it.
  r.answer = [all = r.buttons, done = std::move(done)](int index) {
    if (done) done(all[static_cast<size_t>(index)]);
  };
  Enqueue(std::move(r));
}

void Dialogs::ShowChoiceSheet(const std::string& title, const std::string& cancel,
                              const std::vector<std::string>& buttons,
                              std::function<void(int chosen)> done) {
  DialogRequest r;
  r.kind = DialogRequest::Kind::ActionSheet;
  r.title = title;
  r.buttons = buttons;
  r.buttons.push_back(cancel);
  r.cancel = cancel;
  // Cancel sits just past the caller's buttons: with three of them, index 3 answers -1 and index 1
  // answers 1.
  const int cancelIndex = static_cast<int>(buttons.size());
  r.answer = [cancelIndex, done = std::move(done)](int index) {
    if (done) done(index == cancelIndex ? -1 : index);
  };
  Enqueue(std::move(r));
}
