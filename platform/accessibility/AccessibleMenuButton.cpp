/*
 * Presents a tool button and its menu as a small tree that changes as the menu opens and closes.
 * The expanded state, child count, child and index ask OpenMenu() at the moment of the call, so
 * they follow the menu without anything stored. Pressing and showing the menu are one and the same
 * action.
 */
#include "platform/accessibility/AccessibleMenuButton.h"

#include <QMenu>

AccessibleMenuButton::AccessibleMenuButton(QToolButton* button)
    : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

QToolButton* AccessibleMenuButton::button() const {
  return static_cast<QToolButton*>(widget());
}

QMenu* AccessibleMenuButton::OpenMenu() const {
  QMenu* menu = button()->menu();
  return menu && menu->isVisible() ? menu : nullptr;
}

QString AccessibleMenuButton::text(QAccessible::Text t) const {
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty()) return own;
  return button()->text();
}

QAccessible::State AccessibleMenuButton::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.hasPopup = true;
  state.expandable = true;
  state.expanded = OpenMenu() != nullptr;
  state.collapsed = !state.expanded;
  state.pressed = button()->isDown();
  return state;
}

int AccessibleMenuButton::childCount() const {
  return OpenMenu() ? 1 : 0;
}

QAccessibleInterface* AccessibleMenuButton::child(int index) const {
  QMenu* menu = OpenMenu();
  // A child counted while the menu was open is gone once it closes, so the menu is looked up again
  // here.
  return index == 0 && menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int AccessibleMenuButton::indexOfChild(const QAccessibleInterface* child) const {
  QMenu* menu = OpenMenu();
  return child && menu && child->object() == menu ? 0 : -1;
}

QStringList AccessibleMenuButton::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  names << pressAction() << showMenuAction();
  return names;
}

// showMenu() returns only once the menu has closed, so the caller waits here while the user
// chooses.
void AccessibleMenuButton::doAction(const QString& actionName) {
  if (actionName == pressAction() || actionName == showMenuAction()) {
    button()->showMenu();
  } else {
    QAccessibleWidget::doAction(actionName);
  }
}
