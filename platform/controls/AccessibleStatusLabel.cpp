/*
 * Takes the toolkit's answers for the label and changes two of them: the flags that would hide it,
 * and an empty name.
 */
#include "platform/controls/AccessibleStatusLabel.h"

#include "platform/controls/StatusLabel.h"

AccessibleStatusLabel::AccessibleStatusLabel(StatusLabel* label)
    : QAccessibleWidget(label, QAccessible::StatusBar) {}

StatusLabel* AccessibleStatusLabel::label() const {
  // The constructor accepts nothing but a StatusLabel, so the cast needs no check.
  return static_cast<StatusLabel*>(widget());
}

QAccessible::State AccessibleStatusLabel::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.invisible = false;
  state.offscreen = false;
  return state;
}

QString AccessibleStatusLabel::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty()) return own;
  return label()->text();
}
