#include "display/HorizontalBarElement.h"

#include <algorithm>
#include <cmath>

#include "display/KindDrawing.h"
#include "platform/drawing/Canvas.h"

HorizontalBarElement::HorizontalBarElement(pugi::xml_node settings, PaneContainer& container)
    : RangeElement(settings, container) {}

void HorizontalBarElement::Layout() {
  if (!LayoutTexts()) return;
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  const float ts = labelPaint_.textSize();
  const double s = textScale();
  const float bottom = h - ts - 5;
  captionPoint_ = {0, ts};
  // The text scale sets the bar's thickness upwards from its bottom edge.
  const float thickness = KindDrawing::SafeLength((bottom - h / 2) * s, 10.0 * h);
  frameRect_ = Rect::FromLtrb(5, bottom - thickness, w - 10, bottom);
  PlaceRangeTexts();
  PlaceValue();
  fillRect_.top = frameRect_.top;
  fillRect_.bottom = frameRect_.bottom;
}

void HorizontalBarElement::PlaceRangeTexts() {
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  const std::string& leftText = rangeOption() ? maximumText_ : minimumText_;
  const std::string& rightText = rangeOption() ? minimumText_ : maximumText_;
  const float ts = labelPaint_.textSize();
  const float gap = std::max(1.0f, ts * TextGapShare);
  rangePaint_ = labelPaint_;
  float leftWidth = rangePaint_.MeasureText(leftText);
  float rightWidth = rangePaint_.MeasureText(rightText);
  const float allowed = w * RangeTextsShare - 2 * gap;
  if (leftWidth + rightWidth > allowed) {
    // Whole pixels: sizes that follow the texts' widths would each load a font of their own.
    rangePaint_.SetTextSize(std::floor(ts * std::max(0.0f, allowed) / (leftWidth + rightWidth)));
    leftWidth = rangePaint_.MeasureText(leftText);
    rightWidth = rangePaint_.MeasureText(rightText);
  }
  const Point left{0, h - 5};
  const Point right{w - rightWidth, h - 5};
  minimumPoint_ = rangeOption() ? right : left;
  maximumPoint_ = rangeOption() ? left : right;
  valueFrom_ = leftWidth + gap;
  valueTo_ = w - rightWidth - gap;
  placedMinimumText_ = minimumText_;
  placedMaximumText_ = maximumText_;
}

void HorizontalBarElement::PlaceValue() {
  const float ts = labelPaint_.textSize();
  valuePaint_.SetTextSize(ts);
  float valueWidth = valuePaint_.MeasureText(text());
  const float room = valueTo_ - valueFrom_;
  if (valueWidth > room) {
    // Whole pixels, as for the range texts: a value that changes often would otherwise load a
    // font for nearly every value.
    valuePaint_.SetTextSize(std::floor(ts * std::max(0.0f, room) / valueWidth));
    valueWidth = valuePaint_.MeasureText(text());
  }
  const float centred = (static_cast<float>(ImageWidth()) - valueWidth) / 2;
  const float x = std::clamp(centred, valueFrom_, std::max(valueFrom_, valueTo_ - valueWidth));
  valuePoint_ = {x, static_cast<float>(ImageHeight()) - 5};
}

void HorizontalBarElement::Draw(Canvas& canvas) {
  RangeElement::Draw(canvas);
  // A range text that changed since the layout (each drawing makes them anew from the bounds,
  // which follow a reference channel) ends at the edge by its own width.
  if (minimumText_ != placedMinimumText_ || maximumText_ != placedMaximumText_) PlaceRangeTexts();
  // The value text changes width with every value, so it is placed anew on every drawing.
  PlaceValue();
  DrawTexts(canvas, rangePaint_);
  DrawBar(canvas);
}

void HorizontalBarElement::DrawBar(Canvas& canvas) {
  const BarPlaces places = PlaceOnBar(frameRect_.Width());
  const float pos = places.value;
  if (pos <= -1) return;
  const float midPos = places.middle;
  if (centred()) {
    fillRect_.left = frameRect_.left + (pos < midPos ? pos : midPos);
    fillRect_.right = frameRect_.left + (pos < midPos ? midPos : pos);
  } else if (rangeOption()) {
    fillRect_.left = frameRect_.right - pos;
    fillRect_.right = frameRect_.right;
  } else {
    fillRect_.left = frameRect_.left;
    fillRect_.right = frameRect_.left + pos;
  }
  const float x = frameRect_.left + midPos;
  PaintBar(canvas, places.middleWanted, {x, frameRect_.top}, {x, frameRect_.bottom});
}
