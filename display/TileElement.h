#pragma once

#include "display/DisplayElement.h"
#include "display/TileTextLayout.h"

// A display element drawn like the value tile: its caption and its text, placed by one
// TileTextLayout. The value tile, state text and input kinds.
class TileElement : public DisplayElement {
  Q_OBJECT
 public:
  TileElement(pugi::xml_node settings, PaneContainer& container);

  void Layout() override;
  void Draw(Canvas& canvas) override;

  const TileTextLayout& tile() const { return tile_; }

 protected:
  // Both texts take the element's text colour before the next layout places them.
  void ApplyTextColor() { tile_.SetColor(textColor()); }

 private:
  TileTextLayout tile_;
};
