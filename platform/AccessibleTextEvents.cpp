#include "platform/AccessibleTextEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace AccessibleTextEvents {
namespace {

bool installed = false;
// The update handler in place before the filter; none stands for the platform's bus.
QAccessible::UpdateHandler next = nullptr;
// The object of the last focus event the bus was told of.
QPointer<QObject> busFocus;

void Handle(QAccessibleEvent* event) {
  if (!Passes(*event)) return;
  if (event->type() == QAccessible::Focus) busFocus = event->object();
  if (next) {
    next(event);
  } else if (QPlatformAccessibility* bus =
                 QGuiApplicationPrivate::platformIntegration()->accessibility()) {
    bus->notifyAccessibilityUpdate(event);
  }
}

}  // namespace

void Install() {
  if (installed) return;
  installed = true;
  next = QAccessible::installUpdateHandler(&Handle);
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
