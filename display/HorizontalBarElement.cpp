#include "display/HorizontalBarElement.h"

#include "display/KindDrawing.h"
#include "platform/Canvas.h"

HorizontalBarElement::HorizontalBarElement(pugi::xml_node settings, PaneContainer& container)
    : RangeElement(settings, container) {}

void HorizontalBarElement::Layout() {
  if (!LayoutTexts()) return;
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  const float ts = labelPaint_.textSize();
  const double s = textScale();
  const float valueWidth = labelPaint_.MeasureText(text());
  const float bottom = h - ts - 5;
  captionPoint_ = {0, ts};
  valuePoint_ = {(w - valueWidth) / 2, h - 5};
  // The text scale sets the bar's thickness upwards from its bottom edge.
  const float thickness = KindDrawing::SafeLength((bottom - h / 2) * s, 10.0 * h);
  frameRect_ = Rect::FromLtrb(5, bottom - thickness, w - 10, bottom);
  PlaceRangeTexts();
  fillRect_.top = frameRect_.top;
  fillRect_.bottom = frameRect_.bottom;
}

void HorizontalBarElement::PlaceRangeTexts() {
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  if (!rangeOption()) {
    minimumPoint_ = {0, h - 5};
    maximumPoint_ = {w - labelPaint_.MeasureText(maximumText_), h - 5};
  } else {
    minimumPoint_ = {w - labelPaint_.MeasureText(minimumText_), h - 5};
    maximumPoint_ = {0, h - 5};
  }
  placedMinimumText_ = minimumText_;
  placedMaximumText_ = maximumText_;
}

void HorizontalBarElement::Draw(Canvas& canvas) {
  RangeElement::Draw(canvas);
  // A range text that changed since the layout (each drawing makes them anew from the bounds,
  // which follow a reference channel) ends at the edge by its own width.
  if (minimumText_ != placedMinimumText_ || maximumText_ != placedMaximumText_) PlaceRangeTexts();
  // The value text changes width with every value, so it is centred anew on every drawing.
  const float valueWidth = labelPaint_.MeasureText(text());
  valuePoint_ = {(static_cast<float>(ImageWidth()) - valueWidth) / 2,
                 static_cast<float>(ImageHeight()) - 5};
  DrawTexts(canvas);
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
