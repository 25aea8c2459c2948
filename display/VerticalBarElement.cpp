/*
 * Lays out and paints an upright bar with its texts to the right. Layout fixes the frame, the text
 * points and the left and right edges of the fill; DrawBar then sets only the top and bottom of
 * the fill from the places PlaceOnBar returns for the frame's height. A layout must therefore come
 * before the first drawing.
 */
#include "display/VerticalBarElement.h"

#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "platform/drawing/Canvas.h"

VerticalBarElement::VerticalBarElement(pugi::xml_node settings, PaneContainer& container)
    : RangeElement(settings, container) {}

void VerticalBarElement::Layout() {
  if (!LayoutTexts()) return;
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  const float ts = labelPaint_.textSize();
  // The bar takes the left part of the surface (its width scaled by the text scale); the texts
  // stand to its right.
  const float barWidth = KindDrawing::SafeLength(w / 2.0 * textScale(), 10.0 * w);
  Rect sample;
  labelPaint_.MeasureText(SampleText, &sample);
  const float sampleHeight = sample.Height();
  captionPoint_ = {0, ts};
  frameRect_ = Rect::FromLtrb(5, 1.5f * ts, barWidth - 10, h - 5);
  const float textX = barWidth + 5;
  valuePoint_ = {textX, frameRect_.top + frameRect_.Height() / 2 + sampleHeight / 2};
  const Point top = {textX, frameRect_.top + sampleHeight};
  const Point bottom = {textX, h - 5};
  // The range texts swap ends together with the bar: when it grows from the top, the minimum
  // stands at the top.
  minimumPoint_ = rangeOption() ? top : bottom;
  maximumPoint_ = rangeOption() ? bottom : top;
  fillRect_.left = frameRect_.left;
  fillRect_.right = frameRect_.right;
}

void VerticalBarElement::Draw(Canvas& canvas) {
  RangeElement::Draw(canvas);
  DrawTexts(canvas, labelPaint_);
  DrawBar(canvas);
}

// Places are lengths along the bar, while y grows downwards. In a frame from y 20 to 120, a place
// of 30 fills 90 to 120, or 20 to 50 when reversed. Centred with the middle at 50, it fills 70 to
// 90, and a place of 80 fills 40 to 70.
void VerticalBarElement::DrawBar(Canvas& canvas) {
  const BarPlaces places = PlaceOnBar(frameRect_.Height());
  const float pos = places.value;
  // A place of -1 or less paints nothing, not even the middle line.
  if (pos <= -1) return;
  const float midPos = places.middle;
  if (centred()) {
    if (pos < midPos) {
      fillRect_.bottom = frameRect_.bottom - pos;
      fillRect_.top = frameRect_.top + midPos;
    } else {
      fillRect_.top = frameRect_.bottom - pos;
      fillRect_.bottom = frameRect_.top + midPos;
    }
  } else if (rangeOption()) {
    fillRect_.top = frameRect_.top;
    fillRect_.bottom = frameRect_.top + pos;
  } else {
    fillRect_.top = frameRect_.bottom - pos;
    fillRect_.bottom = frameRect_.bottom;
  }
  const float y = frameRect_.top + midPos;
  PaintBar(canvas, places.middleWanted, {frameRect_.left, y}, {frameRect_.right, y});
}
