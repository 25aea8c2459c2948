#pragma once

#include "config/LayoutEditorView.h"

class DivisionPicker;

// The division editor of the grid kind (and of every kind that is arranged as a grid): the number
// of panes, shown as equal rows, and the number of elements in every pane, shown as equal columns.
class UniformLayoutEditor : public LayoutEditorView {
  Q_OBJECT

 public:
  // Starts from the number of panes and pane 0's element count.
  UniformLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent = nullptr);

  // Panes are added or dropped at the end to the rows value and every pane gets weight 1 and the
  // count of ColumnsOnSave. Element weights stay.
  void Apply() override;
  // Rows by the rows value, each divided into the columns that Apply gives its pane.
  void Draw(Canvas& canvas) override;
  // Either picker changed: a redraw.
  void OnPickerChanged();

  DivisionPicker& rowsPicker() const { return *rowsPicker_; }
  DivisionPicker& columnsPicker() const { return *columnsPicker_; }

 private:
  // The element count that Apply gives the pane of `row`: the columns value once the user has
  // picked it, and for a pane without elements or one that Apply adds; otherwise the pane's own
  // count (panes may hold different counts, which an unchanged Save keeps).
  int ColumnsOnSave(int row) const;
  void BuildLayout();

  DivisionPicker* rowsPicker_ = nullptr;
  DivisionPicker* columnsPicker_ = nullptr;
  bool columnsChosen_ = false;
};
