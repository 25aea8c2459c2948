#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/controls/ListViewCore.h"

// A list of items of type T (compared with ==; use pointers for identity), each shown by the row
// template. The selection follows its item when the items are replaced; selectionChanged fires
// only when the selected item changes.
template <class T>
class ListView : public ListViewCore {
 public:
  using RowTemplate = std::function<QWidget*(const T& item)>;

  explicit ListView(QWidget* parent = nullptr) : ListViewCore(parent) {}

  void SetRowTemplate(RowTemplate rowTemplate) { rowTemplate_ = std::move(rowTemplate); }
  void SetItems(std::vector<T> items) {
    std::optional<T> previous = SelectedItem();
    items_ = std::move(items);
    int next = -1;
    if (previous) {
      auto it = std::find(items_.begin(), items_.end(), *previous);
      if (it != items_.end()) next = static_cast<int>(it - items_.begin());
    }
    RebuildRows(
        static_cast<int>(items_.size()), [this](int i) { return MakeRow(i); }, next,
        previous.has_value() && next < 0);
  }
  const std::vector<T>& Items() const { return items_; }
  // Edits of the list in place, as an observable collection makes them; the selection follows
  // its item and becomes none when its item goes.
  void Append(T item) {
    std::vector<T> items = items_;
    items.push_back(std::move(item));
    SetItems(std::move(items));
  }
  void Insert(int index, T item) {
    std::vector<T> items = items_;
    const auto at = std::clamp(index, 0, static_cast<int>(items.size()));
    items.insert(items.begin() + at, std::move(item));
    SetItems(std::move(items));
  }
  void RemoveAt(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    std::vector<T> items = items_;
    items.erase(items.begin() + index);
    SetItems(std::move(items));
  }
  int IndexOf(const T& item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  // Rebuilds the row of the item at the index. A reader on that row hears the new one.
  void RefreshRow(int index) {
    if (index >= 0 && index < static_cast<int>(items_.size())) {
      ReplaceRow(index, [this, index] { return MakeRow(index); });
    }
  }
  std::optional<T> SelectedItem() const {
    int i = SelectedIndex();
    if (i < 0 || i >= static_cast<int>(items_.size())) return std::nullopt;
    return items_[static_cast<size_t>(i)];
  }
  void SetSelectedIndex(int index) { Select(index); }
  // Selects the first equal item, none when there is none.
  void SetSelectedItem(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    Select(it == items_.end() ? -1 : static_cast<int>(it - items_.begin()));
  }
  void ClearSelection() { Select(-1); }

 private:
  QWidget* MakeRow(int i) {
    return rowTemplate_ ? rowTemplate_(items_[static_cast<size_t>(i)]) : nullptr;
  }
  std::vector<T> items_;
  RowTemplate rowTemplate_;
};
