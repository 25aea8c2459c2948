/*
 * Wraps the combo box so that index changes, whether from the box's own signal or from the methods
 * here, pass through one gate that compares the index with the last one reported. Edits of the
 * item list raise a flag that silences that gate, put the selection where it belongs, then lower
 * the flag and run the gate once.
 */
#include "platform/controls/Picker.h"

#include <QAbstractItemView>
#include <QAccessible>

#include "platform/accessibility/AccessibleComboBox.h"

Picker::Picker(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
}

Picker::~Picker() {
  AccessibleComboBox::CaptionGoes(*this);
}

void Picker::Changed() {
  if (replacing_) return;
  int now = currentIndex();
  // Setting an index from code gets here twice, by the combo box's signal and by the direct call;
  // the second finds nothing new.
  if (now == last_) return;
  last_ = now;
  NotifyItemFocused();
  emit selectedIndexChanged(now);
}

void Picker::NotifyItemFocused() {
  // Without a listening tool nothing is sent (Qt would make the item's interface for nothing).
  if (!QAccessible::isActive() || !hasFocus() || view()->isVisible() || currentIndex() < 0) return;
  QAccessibleEvent event(view(), QAccessible::Focus);
  event.setChild(currentIndex());
  QAccessible::updateAccessibility(&event);
}

void Picker::SetItems(const std::vector<std::string>& items) {
  // QComboBox selects the first item it gets; a picker starts without selection.
  replacing_ = true;
  // Replacing items while index 2 is selected reports a single change to -1; with nothing selected
  // before, it reports none.
  clear();
  for (const auto& item : items) addItem(QString::fromStdString(item));
  setCurrentIndex(-1);
  replacing_ = false;
  Changed();
}

void Picker::AddItem(const std::string& item) {
  Append(item, QVariant());
}

void Picker::AddItem(const std::string& item, int number) {
  Append(item, QVariant(number));
}

void Picker::Append(const std::string& item, const QVariant& data) {
  replacing_ = true;
  // Adding to an empty box would select index 0; restoring the kept -1 undoes that.
  const int keep = currentIndex();
  addItem(QString::fromStdString(item), data);
  setCurrentIndex(keep);
  replacing_ = false;
  Changed();
}

std::vector<std::string> Picker::Items() const {
  std::vector<std::string> items;
  items.reserve(static_cast<size_t>(count()));
  for (int i = 0; i < count(); ++i) items.push_back(itemText(i).toStdString());
  return items;
}

void Picker::SetSelectedIndex(int index) {
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
  Changed();
}

std::string Picker::SelectedItem() const {
  return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

int Picker::SelectedNumber() const {
  bool isNumber = false;
  const int number = currentData().toInt(&isNumber);
  return currentIndex() >= 0 && isNumber ? number : -1;
}

int Picker::IndexOfNumber(int number) const {
  return findData(QVariant(number));
}
