#include "platform/accessibility/AccessibleTextEvents.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "platform/accessibility/AccessibleBus.h"

namespace AccessibleTextEvents {
namespace {

bool installed = false;
// The update handler in place before the filter; none stands for the bus (AccessibleBus).
QAccessible::UpdateHandler next = nullptr;
// The control the bus knows as focused: the object of the last focus event it was told of, or the
// focused widget when it turned active.
QPointer<QObject> busFocus;

// A reader that comes (the bus turns active) reads the focused control without a focus event.
class BusActivation : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    busFocus = active ? QApplication::focusWidget() : nullptr;
  }
};
BusActivation busActivation;

void Handle(QAccessibleEvent* event) {
  if (!Passes(*event)) return;
  if (event->type() == QAccessible::Focus) busFocus = event->object();
  if (next) {
    next(event);
  } else {
    AccessibleBus::Forward(*event);
  }
}

}  // namespace

void Install() {
  if (installed) return;
  installed = true;
  next = QAccessible::installUpdateHandler(&Handle);
  QAccessible::installActivationObserver(&busActivation);
  if (QAccessible::isActive()) busFocus = QApplication::focusWidget();
}

bool Passes(const QAccessibleEvent& event) {
  if (!installed) return true;
  if (event.type() != QAccessible::TextCaretMoved &&
      event.type() != QAccessible::TextSelectionChanged) {
    return true;
  }
  QObject* source = event.object();
  return source != nullptr && source == busFocus && source == QApplication::focusWidget();
}

}  // namespace AccessibleTextEvents
