#include "config/DivisionPicker.h"

#include <QStringList>

DivisionPicker::DivisionPicker(const std::string& title, QWidget* parent)
    : Picker(parent), title_(title) {
  // The ten items in one insertion (an editor makes a hundred pickers and more on every change of
  // kind); nothing listens yet, so the selection the insertion makes is simply cleared.
  static const QStringList items = [] {
    QStringList numbers;
    for (int number = Smallest; number <= Largest; ++number) numbers << QString::number(number);
    return numbers;
  }();
  addItems(items);
  SetSelectedIndex(-1);
  const QString text = QString::fromStdString(title);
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
  // Shown only while nothing is selected: the number kept.
  setPlaceholderText(inRange ? QString() : QString::number(value));
  SetSelectedIndex(inRange ? value - Smallest : -1);
}
