#include "config/DivisionPicker.h"

#include <vector>

#include "platform/WidgetColors.h"

DivisionPicker::DivisionPicker(const std::string& title, const Color& background, QWidget* parent)
    : Picker(parent), title_(title) {
  std::vector<std::string> items;
  for (int number = Smallest; number <= Largest; ++number) items.push_back(std::to_string(number));
  SetItems(items);
  const QString text = QString::fromStdString(title);
  setAccessibleName(text);
  setToolTip(text);
  WidgetColors::SetBackgroundColor(*this, background);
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
