#pragma once

#include <string>

#include "display/RangeElement.h"

// A bar that grows from the left (reverse: from the right) inside its frame, in the colour of
// the threshold band its value has reached, with the caption, the value and the range texts.
class HorizontalBarElement : public RangeElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 4;

  HorizontalBarElement(pugi::xml_node settings, PaneContainer& container);

  void Layout() override;
  void Draw(Canvas& canvas) override;
  void DrawBar(Canvas& canvas) override;

 private:
  // Places the range texts at the ends by their widths and notes which texts were placed.
  void PlaceRangeTexts();

  std::string placedMinimumText_;
  std::string placedMaximumText_;
};
