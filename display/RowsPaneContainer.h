#pragma once

#include "display/PaneContainer.h"

// Panes are rows, heights by pane weight; a pane's elements stand side by side, widths by weight.
class RowsPaneContainer : public PaneContainer {
  Q_OBJECT
 public:
  RowsPaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent = nullptr);

  void Arrange() override;
};
