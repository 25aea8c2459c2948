#pragma once

#include "config/LayoutEditorView.h"

class DivisionPicker;

// The division editor of the grid kind (and of every kind that is arranged as a grid): the number
// of panes, shown as equal rows, and the number of elements in every pane, shown as equal columns.
class UniformLayoutEditor : public LayoutEditorView {
  Q_OBJECT

 public:
  // Width request of the two pickers.
  static constexpr int PickerWidth = 30;

  // Starts from the number of panes and pane 0's element count.
  UniformLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent = nullptr);

  // Panes are added or dropped at the end to the rows value and every pane gets weight 1. The
  // columns value reaches every pane only once the user has picked it (panes may hold different
  // counts, which an unchanged Save keeps); a pane without elements gets it in any case.
  // Element weights stay.
  void Apply() override;
  void Draw(Canvas& canvas) override;
  // Either picker changed: a redraw.
  void OnPickerChanged();

  DivisionPicker& rowsPicker() const { return *rowsPicker_; }
  DivisionPicker& columnsPicker() const { return *columnsPicker_; }

 private:
  void BuildLayout();

  DivisionPicker* rowsPicker_ = nullptr;
  DivisionPicker* columnsPicker_ = nullptr;
  bool columnsChosen_ = false;
};
