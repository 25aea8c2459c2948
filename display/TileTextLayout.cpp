#include "display/TileTextLayout.h"

#include <cmath>

#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "platform/drawing/Canvas.h"

TileTextLayout::TileTextLayout() {
  captionPaint_.SetTypeface(ElementTypefaceFamily, CaptionFontStyle);
  captionPaint_.SetTextAlign(TextAlign::Left);
  captionPaint_.SetAntialias(true);
  valuePaint_.SetTypeface(ElementTypefaceFamily, ValueFontStyle);
  valuePaint_.SetTextAlign(TextAlign::Center);
  valuePaint_.SetAntialias(true);
}

void TileTextLayout::SetColor(const Color& textColor) {
  captionPaint_.SetColor(textColor);
  valuePaint_.SetColor(textColor);
}

void TileTextLayout::Apply(double width, double height, double textSize, double textScale,
                           const std::string& caption, const Color& textColor) {
  if (width <= 0 || height <= 0) return;
  SetColor(textColor);
  // The value's size is the one at which the sample fills 0.7 of the width, at most half the
  // height under a caption (the whole height without one).
  // Outlines scale linearly with the size, so the sample's ink height at that size follows from
  // its height at 12 pixels (no font is loaded for a size that is only a probe).
  valuePaint_.SetTextSize(12);
  Rect bounds12;
  const float w12 = valuePaint_.MeasureText(SampleText, &bounds12);
  double h1 = 0;
  if (w12 > 0) {
    h1 = bounds12.Height() * KindDrawing::SafeTextSize(0.7f * width * 12 / w12) / 12;
  }
  const double limit = caption.empty() ? height : height / 2;
  const double valueSize = h1 < limit ? h1 : limit;

  captionPaint_.SetTextSize(KindDrawing::SafeTextSize(textSize));
  const double captionSpace = caption.empty() ? 0 : textSize;
  // A text scale from a hand-edited file makes the value at most as tall as the element.
  valuePaint_.SetTextSize(KindDrawing::FittedTextSize(valueSize * textScale, height));
  Rect bounds;
  valuePaint_.MeasureText(SampleText, &bounds);
  const double h2 = bounds.Height();

  captionPosition_ = Point{5, captionPaint_.textSize()};
  valuePosition_ = Point{static_cast<float>(width / 2),
                         static_cast<float>(captionSpace + (height - captionSpace + h2) / 2)};
  const FontMetrics metrics = valuePaint_.GetFontMetrics();
  valueTop_ = static_cast<int>(std::floor(valuePosition_.y + metrics.ascent)) - 1;
  valueBottom_ = static_cast<int>(std::ceil(valuePosition_.y + metrics.descent)) + 2;
}

void TileTextLayout::Draw(Canvas& canvas, const std::string& caption,
                          const std::string& value) const {
  if (!caption.empty()) {
    canvas.DrawText(caption, captionPosition_.x, captionPosition_.y, captionPaint_);
  }
  canvas.DrawText(value, valuePosition_.x, valuePosition_.y, valuePaint_);
}
