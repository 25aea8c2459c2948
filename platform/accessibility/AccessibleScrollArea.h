#pragma once

#include <QAbstractScrollArea>
#include <QAccessibleWidget>

// What assistive tools see of a scroll area: its viewport, then the containers of its visible
// scroll bars and its visible corner widget, as the toolkit's own interface shows them. Unlike
// that one, a child asked for by an index that no longer exists (a screen reader counted the
// children before a scroll bar hid) is no child, where the toolkit's reads past its list and
// crashes the application.
class AccessibleScrollArea : public QAccessibleWidget {
 public:
  // A list view is a scroll area in the role of a list.
  explicit AccessibleScrollArea(QAbstractScrollArea* area,
                                QAccessible::Role role = QAccessible::Client);

  bool isValid() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  QAbstractScrollArea* area() const;
  QWidgetList Children() const;
};
