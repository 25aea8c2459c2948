#pragma once

#include "display/PaneContainer.h"

// Panes are columns, widths by pane weight; a pane's elements are stacked, heights by weight.
class ColumnsPaneContainer : public PaneContainer {
  Q_OBJECT
 public:
  ColumnsPaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent = nullptr);

  void Arrange() override;
};
