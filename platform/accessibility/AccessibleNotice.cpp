#include "platform/accessibility/AccessibleNotice.h"

#include "platform/accessibility/Notice.h"

AccessibleNotice::AccessibleNotice(Notice* notice)
    : QAccessibleWidget(notice, QAccessible::Notification) {}

QString AccessibleNotice::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return QString();
  return static_cast<Notice*>(widget())->told();
}

QAccessible::State AccessibleNotice::state() const {
  // Heard when it appears, never found on screen: a reader that reads what the host shows does
  // not read it again.
  QAccessible::State state;
  state.invisible = true;
  state.offscreen = true;
  return state;
}
