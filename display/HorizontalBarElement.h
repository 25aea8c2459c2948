#pragma once

#include <string>

#include "display/RangeElement.h"

// A bar that grows from the left (reverse: from the right) inside its frame, in the colour of
// the threshold band its value has reached, with the caption, the value and the range texts.
// The value and the range texts share the bottom line: the range texts end at the edges, and the
// value stands centred between them, moved aside or made smaller so that it keeps TextGapShare of
// the text size clear of both.
class HorizontalBarElement : public RangeElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 4;
  // The room kept between the value and a range text, as a share of the label text size.
  static constexpr float TextGapShare = 0.25f;
  // The most of the width the two range texts and their gaps take; beyond it they are made
  // smaller, so the value always keeps the rest.
  static constexpr float RangeTextsShare = 0.6f;

  HorizontalBarElement(pugi::xml_node settings, PaneContainer& container);

  void Layout() override;
  void Draw(Canvas& canvas) override;
  void DrawBar(Canvas& canvas) override;

  // The paint of the range texts: the label paint, smaller when they would take too much width.
  const Paint& rangePaint() const { return rangePaint_; }

 private:
  // Places the range texts at the ends by their widths and notes which texts were placed.
  void PlaceRangeTexts();
  // Sizes and places the value text for its current width.
  void PlaceValue();

  std::string placedMinimumText_;
  std::string placedMaximumText_;
  Paint rangePaint_;
  // The room the value text stays within (pixels from the left edge).
  float valueFrom_ = 0;
  float valueTo_ = 0;
};
