#pragma once

#include <QAccessibleWidget>

class Notice;

// What assistive tools see of a Notice: a notification named by the text told last, with no
// children, never on screen. Its parent (the notice's host) lists it among its children, so a
// reader that asks where it sits finds it there.
class AccessibleNotice : public QAccessibleWidget {
 public:
  explicit AccessibleNotice(Notice* notice);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
};
