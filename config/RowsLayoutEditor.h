#pragma once

#include "config/WeightedLayoutEditor.h"

// The division editor of the rows kind: panes stacked, heights by pane weight, and the elements
// of a pane side by side, widths by element weight.
class RowsLayoutEditor : public WeightedLayoutEditor {
  Q_OBJECT

 public:
  RowsLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent = nullptr);

  // A divider between panes across the whole width; element lines only across their own pane.
  void Draw(Canvas& canvas) override;
};
