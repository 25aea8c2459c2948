#pragma once

#include <QAccessibleWidget>

class ListViewCore;

// What assistive tools see of a row of a ListView, whatever widget its template made: a list
// item, named by its accessible name (or a label's text), that can be selected and says whether
// it is the list's selected row, and which is focused while its list has the focus.
class AccessibleListRow : public QAccessibleWidget {
 public:
  // A row that `ListViewCore::Holding` finds in a list.
  explicit AccessibleListRow(QWidget* row);

  // Called once the row is in its list. A widget raises accessibility events while it is built,
  // which makes its interface before the template's row is in the list; that one is dropped so
  // that the next one asked for is made as a list row.
  static void Adopt(QWidget& row);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
};
