#pragma once

#include "display/PaneContainer.h"

// Panes are equal rows; the elements of a pane are equal columns; weights are ignored.
class UniformPaneContainer : public PaneContainer {
  Q_OBJECT
 public:
  UniformPaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent = nullptr);

  void Arrange() override;
};
