#include "platform/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

QComboBox* AccessibleComboBox::box() const {
  return static_cast<QComboBox*>(widget());
}

QString AccessibleComboBox::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) {
    return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
  }
  return QAccessibleWidget::text(t);
}

int AccessibleComboBox::childCount() const {
  return box()->isEditable() ? 2 : 1;
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
  if (index == 0) return QAccessible::queryAccessibleInterface(box()->view());
  if (index == 1 && box()->isEditable()) {
    return QAccessible::queryAccessibleInterface(box()->lineEdit());
  }
  return nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  if (child->object() == box()->view()) return 0;
  if (box()->isEditable() && child->object() == box()->lineEdit()) return 1;
  return -1;
}

QStringList AccessibleComboBox::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  names << showMenuAction() << pressAction();
  return names;
}

void AccessibleComboBox::doAction(const QString& actionName) {
  if (actionName != showMenuAction() && actionName != pressAction()) {
    QAccessibleWidget::doAction(actionName);
  } else if (box()->view()->isVisible()) {
    box()->hidePopup();
  } else {
    box()->showPopup();
  }
}
