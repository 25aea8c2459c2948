#pragma once

#include "display/RangeElement.h"

// A bar that grows from the bottom (reverse: from the top) inside its frame, in the colour of
// the threshold band its value has reached, with the caption, the value and the range texts.
class VerticalBarElement : public RangeElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 5;

  VerticalBarElement(pugi::xml_node settings, PaneContainer& container);

  void Layout() override;
  void Draw(Canvas& canvas) override;
  void DrawBar(Canvas& canvas) override;
};
