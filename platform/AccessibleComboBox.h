#pragma once

#include <QAccessibleWidget>
#include <QComboBox>

// What assistive tools see of a combo box (and so of a Picker): its name is its accessible name,
// or the text of the label whose buddy it is, and its value the shown item. The toolkit's own
// interface names it by its value on this system, so a screen reader announced the chosen item
// ("Grid") where the user needs the control's label ("Layout"). Children and actions are the
// toolkit's: the list of items, the entry of an editable box, opening the list.
class AccessibleComboBox : public QAccessibleWidget {
 public:
  explicit AccessibleComboBox(QComboBox* box);

  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QComboBox* box() const;
};
