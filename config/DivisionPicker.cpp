#include "config/DivisionPicker.h"

#include <QStringList>

DivisionPicker::DivisionPicker(const std::string& title, QWidget* parent)
    : Picker(parent), title_(title) {
  // The ten items in one insertion (an editor makes a hundred pickers and more on every change of
  // kind). The title, shown until the first SetValue, keeps the insertion from selecting an item
  // that would only be cleared again.
  static const QStringList items = [] {
    QStringList numbers;
    for (int number = Smallest; number <= Largest; ++number) numbers << QString::number(number);
    return numbers;
  }();
  const QString text = QString::fromStdString(title);
  setPlaceholderText(text);
  addItems(items);
  setAccessibleName(text);
  setToolTip(text);
}

int DivisionPicker::Value() const {
  const int index = SelectedIndex();
  return index >= 0 ? Smallest + index : stored_;
}

void DivisionPicker::SetValue(int value) {
  stored_ = value;
  const bool inRange = value >= Smallest && value <= Largest;
  // The selection first: clearing the placeholder while nothing is selected would select "1".
  SetSelectedIndex(inRange ? value - Smallest : -1);
  // Shown only while nothing is selected: the number kept.
  setPlaceholderText(inRange ? QString() : QString::number(value));
}
