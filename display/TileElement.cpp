/*
 * Runs the base element's layout and drawing first, then sizes the tile's texts from the element's
 * current settings and draws them on top.
 */
#include "display/TileElement.h"

TileElement::TileElement(pugi::xml_node settings, PaneContainer& container)
    : DisplayElement(settings, container) {}

void TileElement::Layout() {
  if (ImageWidth() <= 0 || ImageHeight() <= 0) return;
  DisplayElement::Layout();
  tile_.Apply(ImageWidth(), ImageHeight(), textSize(), textScale(), caption(), textColor());
}

void TileElement::Draw(Canvas& canvas) {
  DisplayElement::Draw(canvas);
  tile_.Draw(canvas, caption(), text());
}
