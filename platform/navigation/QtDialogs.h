#pragma once

#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/navigation/DialogRequest.h"
#include "platform/navigation/Dialogs.h"

// Shows dialogs as window-modal Qt dialogs over the application window, one at a time in call
// order; never blocks. Requests made before the window is shown wait for it.
class QtDialogs : public QObject, public Dialogs {
  Q_OBJECT

 public:
  // window gives the current top window (may return null while there is none).
  explicit QtDialogs(std::function<QWidget*()> window, QObject* parent = nullptr);

  // The dialog on screen, if any (for tests and the window's close handling).
  QWidget* CurrentDialog() const { return current_; }
  int PendingCount() const { return static_cast<int>(queue_.size()); }

 protected:
  void Enqueue(DialogRequest request) override;

 private:
  void ShowNext();
  void Finish(int buttonIndex);

  std::function<QWidget*()> window_;
  std::deque<DialogRequest> queue_;
  QPointer<QWidget> current_;
  // The dialog closed last, hidden and kept until the next one closes (owned by its window). A
  // reader takes in the focus on a dialog's button a little after it came: deleted at once, a
  // dialog answered quickly (Return, Return) left a focus event on a button gone by the time the
  // reader asked about it, which it could neither name nor place ("zombie").
  QPointer<QWidget> closed_;
  bool retryScheduled_ = false;
};
