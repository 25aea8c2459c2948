#pragma once

#include <string>
#include <vector>

#include <QComboBox>

// A picker: a list of texts with a selection index, -1 for none. An item may also carry a number
// (the code its text stands for), so a choice is read without matching the text shown. Unlike a
// bare QComboBox it never selects by itself: new items leave the selection at -1.
// selectedIndexChanged fires once per change, whether made by the user or by code. While the
// picker has the focus and its list is closed, a listening assistive tool is told of each new item
// as the focus moving to that item of the list: a reader on the Linux bus hears a new item only
// so, as it reads no selection from Qt's bridge (an open list tells of its own focus).
class Picker : public QComboBox {
  Q_OBJECT

 public:
  explicit Picker(QWidget* parent = nullptr);
  // Tells readers that the caption node goes with the picker.
  ~Picker() override;

  // Replaces the items; the selection becomes -1.
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  // Adds an item that carries `number`; the selection stays.
  void AddItem(const std::string& item, int number);
  std::vector<std::string> Items() const;
  int ItemCount() const { return count(); }

  int SelectedIndex() const { return currentIndex(); }
  // Out-of-range indices select none.
  void SetSelectedIndex(int index);
  // The selected text, empty for none.
  std::string SelectedItem() const;
  // The number the selected item carries; -1 for none or for an item without a number.
  int SelectedNumber() const;
  // The position of the first item that carries `number`; -1 when none does.
  int IndexOfNumber(int number) const;

 signals:
  void selectedIndexChanged(int index);

 private:
  void Append(const std::string& item, const QVariant& data);
  void Changed();
  void NotifyItemFocused();
  int last_ = -1;
  bool replacing_ = false;
};
