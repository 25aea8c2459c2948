#pragma once

#include "config/WeightedLayoutEditor.h"

// The division editor of the columns kind: panes side by side, widths by pane weight, and the
// elements of a pane stacked, heights by element weight.
class ColumnsLayoutEditor : public WeightedLayoutEditor {
  Q_OBJECT

 public:
  ColumnsLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent = nullptr);

  // A divider between panes across the whole height; element lines only across their own pane.
  void Draw(Canvas& canvas) override;
};
