#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

// What assistive tools see of a combo box (and so of a Picker), shaped for the Linux bus, whose
// readers announce a combo box as "label, item, combo box": the label is the one the box is
// labelled by, and the item is the box's name, the only text of a non-editable box the bus passes
// on (it carries no Value text, and a name change is what it sends readers when the item
// changes). So the box is named by its shown item, and labelled by the label whose buddy it is
// (anywhere in its window), else by a caption node that carries the box's accessible name,
// which code gives a box without a visible label. Children and actions are the toolkit's: the
// list of items, the entry of an editable box, opening the list.
class AccessibleComboBox : public QAccessibleWidget {
 public:
  explicit AccessibleComboBox(QComboBox* box);

  QString text(QAccessible::Text t) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QComboBox* box() const;
  // The node that labels a box without a visible label, made on first use and kept until the
  // box goes.
  QAccessibleInterface* Caption() const;
};
