#pragma once

#include <functional>

#include <QAccessible>

// While alive, holds back from the bus the accessibility events that `holds` picks, and hands
// every other one on: for a burst of changes that a reader needs no telling of, as it reads what
// it finds when it gets there (controls built in a page not yet shown, the controls inside a page
// that hides or shows). A reader that asks about a control still reads its state as it is. It
// hands what it lets pass to the update handler installed before it; with none (the toolkit's own
// path to the bus), it holds nothing. Scopes may nest. UI thread only.
class HeldAccessibleEvents {
 public:
  explicit HeldAccessibleEvents(std::function<bool(const QAccessibleEvent&)> holds);
  ~HeldAccessibleEvents();
  HeldAccessibleEvents(const HeldAccessibleEvents&) = delete;
  HeldAccessibleEvents& operator=(const HeldAccessibleEvents&) = delete;

  // Picks the events of widgets in a window that is not shown.
  static bool InHiddenWindow(const QAccessibleEvent& event);

 private:
  static void Handle(QAccessibleEvent* event);
  void Pass(QAccessibleEvent* event) const;

  std::function<bool(const QAccessibleEvent&)> holds_;
  HeldAccessibleEvents* outer_;
  QAccessible::UpdateHandler next_ = nullptr;
};
