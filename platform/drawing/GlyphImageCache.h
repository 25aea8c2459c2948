#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <QImage>
#include <QPoint>

#include "platform/drawing/Paint.h"

// Rendered images of large glyphs. Qt rasterises glyphs above 64 pixels from their outlines on
// every draw, which makes big value texts the most expensive part of a frame; this keeps each
// glyph's image per font, colour and quarter-pixel offset. The images together stay within
// kByteLimit: a glyph's image grows with the square of the text size, so a count of entries
// bounds nothing. UI thread only.
class GlyphImageCache {
 public:
  struct Entry {
    QImage image;    // premultiplied, in the text colour
    QPoint topLeft;  // relative to the whole-pixel glyph origin
  };

  static GlyphImageCache& Instance();

  // The glyph as drawn with its origin at a fraction (0 to 1, quartered) of a pixel.
  // `fontKey` names the paint's typeface and size.
  const Entry& Get(const Paint& paint, const std::string& fontKey, quint32 glyph, QRgb color,
                   int quarterX, int quarterY);

  static constexpr double kMinimumPixelSize = 48;
  static constexpr std::size_t kByteLimit = 16u * 1024 * 1024;

  std::size_t bytes() const { return bytes_; }

 private:
  std::unordered_map<std::string, Entry> entries_;
  std::size_t bytes_ = 0;
  // A glyph whose image alone passes the limit is drawn from here and not kept.
  Entry uncached_;
};
