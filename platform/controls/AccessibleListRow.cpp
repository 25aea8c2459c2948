#include "platform/controls/AccessibleListRow.h"

#include <QLabel>

#include "platform/controls/ListViewCore.h"

AccessibleListRow::AccessibleListRow(QWidget* row)
    : QAccessibleWidget(row, QAccessible::ListItem) {}

void AccessibleListRow::Adopt(QWidget& row) {
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&row);
  if (made && !dynamic_cast<AccessibleListRow*>(made)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

QString AccessibleListRow::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty()) return own;
  const auto* label = qobject_cast<const QLabel*>(widget());
  return label ? label->text() : own;
}

QAccessible::State AccessibleListRow::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.selectable = true;
  // Looked up on each read: the row may have left its list since.
  const ListViewCore* list = ListViewCore::Holding(*widget());
  state.selected =
      list && list->SelectedIndex() >= 0 && list->RowWidget(list->SelectedIndex()) == widget();
  // The list takes the keys for its rows: its selected row is the focused one while it has the
  // focus.
  state.focusable = list != nullptr;
  state.focused = state.selected && list->hasFocus();
  return state;
}
