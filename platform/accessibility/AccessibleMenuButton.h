#pragma once

#include <QAccessibleWidget>
#include <QToolButton>

// What assistive tools see of a tool button that opens its menu when pressed (the bar's More
// button): a menu button named by its accessible name or text, whose menu is its child while it
// is open. The toolkit leaves an open menu out of the tree (popups are not among the
// application's windows, nor a button's children), so a reader could not reach its items.
class AccessibleMenuButton : public QAccessibleWidget {
 public:
  explicit AccessibleMenuButton(QToolButton* button);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QToolButton* button() const;
  // The button's menu while it is shown, else null.
  QMenu* OpenMenu() const;
};
