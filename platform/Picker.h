#pragma once

#include <string>
#include <vector>

#include <QComboBox>

// A picker: a list of texts with a selection index, -1 for none. Unlike a bare QComboBox it never
// selects by itself: new items leave the selection at -1. selectedIndexChanged fires once per
// change, whether made by the user or by code.
class Picker : public QComboBox {
  Q_OBJECT

 public:
  explicit Picker(QWidget* parent = nullptr);

  // Replaces the items; the selection becomes -1.
  void SetItems(const std::vector<std::string>& items);
  void AddItem(const std::string& item);
  std::vector<std::string> Items() const;
  int ItemCount() const { return count(); }

  int SelectedIndex() const { return currentIndex(); }
  // Out-of-range indices select none.
  void SetSelectedIndex(int index);
  // The selected text, empty for none.
  std::string SelectedItem() const;

 signals:
  void selectedIndexChanged(int index);

 private:
  void Changed();
  int last_ = -1;
  bool replacing_ = false;
};
