#pragma once

#include <string>
#include <string_view>

#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>

#include "platform/drawing/Color.h"
#include "platform/drawing/Geometry.h"

enum class PaintStyle { Fill, Stroke, StrokeAndFill };
enum class TextAlign { Left, Center, Right };
enum class TypefaceStyle { Normal, Bold, Italic, BoldItalic };

struct FontMetrics {
  float ascent = 0;   // negative: above the baseline
  float descent = 0;  // positive: below the baseline
  float leading = 0;
};

// How to draw: colour, style, stroke and text settings. Strokes use butt caps and miter joins
// (limit 4); stroke width 0 is a one-pixel hairline. Text sizes are fractional pixels.
class Paint {
 public:
  Paint() = default;

  Color color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  PaintStyle style() const { return style_; }
  void SetStyle(PaintStyle style) { style_ = style; }
  float strokeWidth() const { return strokeWidth_; }
  void SetStrokeWidth(float width) { strokeWidth_ = width; }
  bool antialias() const { return antialias_; }
  void SetAntialias(bool on) { antialias_ = on; }
  float textSize() const { return textSize_; }
  void SetTextSize(float size);
  TextAlign textAlign() const { return textAlign_; }
  void SetTextAlign(TextAlign align) { textAlign_ = align; }
  const std::string& typefaceFamily() const { return family_; }
  TypefaceStyle typefaceStyle() const { return typefaceStyle_; }
  void SetTypeface(const std::string& family, TypefaceStyle style = TypefaceStyle::Normal);

  // Advance width of the UTF-8 text at this paint's text size.
  float MeasureText(std::string_view text) const;
  // Advance width; *bounds gets the ink bounds relative to the text's baseline start (top is
  // negative above the baseline), empty for blank text. The alignment does not move them.
  float MeasureText(std::string_view text, Rect* bounds) const;
  FontMetrics GetFontMetrics() const;

  // The font at exactly textSize() pixels (fractions kept), shared by equal paints.
  QRawFont RawFont() const;
  // No surface shows more characters on one line: a longer text (a caption of megabytes from a
  // hand-edited file) is laid out, measured and shown by its start only.
  static constexpr std::size_t MaxLaidOutCharacters = 4096;
  // The start of the UTF-8 `text` up to MaxLaidOutCharacters characters.
  static std::string_view LaidOutPart(std::string_view text);

  // The text's glyphs placed from the origin on the baseline (no kerning, as Skia measures), and
  // its advance width. A text longer than any line can show (4,096 characters) is laid out, and
  // so measured and drawn, by its start only.
  QGlyphRun GlyphRun(std::string_view text, float* advance) const;
  // A glyph's outline at textSize(), origin on the baseline; empty for a blank glyph.
  QPainterPath GlyphOutline(quint32 glyph) const;
  // A QFont of the same family and style whose pixel size is textSize() rounded to whole pixels
  // on a device of the given logical dpi (Qt fonts take whole pixel sizes only).
  QFont FontForDpi(int logicalDpi) const;

 private:
  Color color_ = Color::FromRgba(0, 0, 0);
  PaintStyle style_ = PaintStyle::Fill;
  float strokeWidth_ = 0;
  bool antialias_ = false;
  float textSize_ = 12;
  TextAlign textAlign_ = TextAlign::Left;
  std::string family_;
  TypefaceStyle typefaceStyle_ = TypefaceStyle::Normal;
};
