#pragma once

#include <string>

#include "platform/controls/Picker.h"

// A picker of one division number (a pane or element count, a pane or element weight) offering the
// items "1" to "10". Its value is the selected number; while nothing is selected it is the number
// last given to SetValue, which only a hand-edited profile puts outside 1 to 10: the picker then
// shows that number in place of a selection and keeps it until the user picks. Before the first
// SetValue nothing is selected and the title shows. UI thread only.
class DivisionPicker : public Picker {
  Q_OBJECT

 public:
  static constexpr int Smallest = 1;
  static constexpr int Largest = 10;

  // `title` names the picker for the user and, until another is set, for assistive tools. The
  // picker shows the background colour its parent gives its children unless one is set on it.
  explicit DivisionPicker(const std::string& title, QWidget* parent = nullptr);

  int Value() const;
  // Selects the number when it lies in 1 to 10; otherwise clears the selection and keeps it.
  // Raises selectedIndexChanged only when the selection changes.
  void SetValue(int value);
  const std::string& title() const { return title_; }

 private:
  std::string title_;
  int stored_ = Smallest;
};
