#include "platform/accessibility/Notice.h"

#include <QAccessible>

Notice::Notice(QWidget& host) : QWidget(&host) {
  setObjectName(QStringLiteral("notice"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Hidden for good: a child that was never hidden would show with its host.
  hide();
}

void Notice::Tell(const QString& text) {
  if (text.isEmpty() || text == told_) return;
  told_ = text;
  // Nobody listens (no interface is made for it), or the focused host speaks its own change.
  if (!QAccessible::isActive() || parentWidget()->hasFocus()) return;
  // The notice appears: a reader speaks a notification that appears, wherever the focus is.
  QAccessibleEvent event(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
}
