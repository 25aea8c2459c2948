#pragma once

#include <string>

#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"

class Canvas;

// The value tile's two texts (a small caption at the top left, one large value centred below),
// shared by the kinds that draw like the tile: state texts and input elements.
class TileTextLayout {
 public:
  TileTextLayout();

  // Sizes and places both texts for a surface of width x height (nothing while it has no size).
  // textSize is the element's base text size (the caption's), textScale scales the value.
  void Apply(double width, double height, double textSize, double textScale,
             const std::string& caption, const Color& textColor);
  void SetColor(const Color& textColor);
  // The caption (when not empty) and the value text.
  void Draw(Canvas& canvas, const std::string& caption, const std::string& value) const;

  const Paint& captionPaint() const { return captionPaint_; }
  const Paint& valuePaint() const { return valuePaint_; }
  Point captionPosition() const { return captionPosition_; }
  Point valuePosition() const { return valuePosition_; }
  // The rows (pixels, top included, bottom excluded) that any value text can reach: the value
  // font's ascent to descent around its baseline, with a pixel of antialiasing either side.
  int valueTop() const { return valueTop_; }
  int valueBottom() const { return valueBottom_; }

 private:
  Paint captionPaint_;
  Paint valuePaint_;
  Point captionPosition_;
  Point valuePosition_;
  int valueTop_ = 0;
  int valueBottom_ = 0;
};
