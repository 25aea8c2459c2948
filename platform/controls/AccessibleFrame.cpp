/*
 * Each answer is worked out from the frame at the moment of asking: whether its tapped signal has
 * a receiver decides the role, the colour description and the press action alike, so the three
 * agree. A press goes back out through the frame's own tapped signal.
 */
#include "platform/controls/AccessibleFrame.h"

#include "platform/controls/ControlTexts.h"
#include "platform/controls/Frame.h"

AccessibleFrame::AccessibleFrame(Frame* frame) : QAccessibleWidget(frame) {}

Frame* AccessibleFrame::frame() const {
  return static_cast<Frame*>(widget());
}

QAccessible::Role AccessibleFrame::role() const {
  return frame()->Tappable() ? QAccessible::Button : QAccessible::Grouping;
}

QString AccessibleFrame::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  // The colour is only a fallback for an empty description. Pure red reads "Red 255, Green 0, Blue
  // 0".
  if (t != QAccessible::Description || !own.isEmpty() || !frame()->Tappable()) return own;
  const Color color = frame()->BackgroundColor();
  if (color.IsNone()) return own;
  return QString::fromUtf8(ColorDescriptionPattern)
      .arg(color.Red8())
      .arg(color.Green8())
      .arg(color.Blue8());
}

QStringList AccessibleFrame::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (frame()->Tappable()) names << pressAction();
  return names;
}

void AccessibleFrame::doAction(const QString& actionName) {
  // Asked again here, since the receiver may have gone after the names were read.
  if (actionName == pressAction() && frame()->Tappable()) {
    frame()->InjectTap();
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}
