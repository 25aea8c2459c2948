/*
 * Fills a glyph's outline into a closely cut image on a miss and serves later draws from the map.
 * A returned reference holds only until the next Get, which may clear the map or overwrite
 * uncached_.
 */
#include "platform/drawing/GlyphImageCache.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>

GlyphImageCache& GlyphImageCache::Instance() {
  static GlyphImageCache cache;
  return cache;
}

const GlyphImageCache::Entry& GlyphImageCache::Get(const Paint& paint, const std::string& fontKey,
                                                   quint32 glyph, QRgb color, int quarterX,
                                                   int quarterY) {
  const bool antialias = paint.antialias();
  std::string key = fontKey;
  key += '|';
  // The colour carries its alpha. The two quarter values need no separator while each is a single
  // digit.
  key += std::to_string(glyph) + '|' + std::to_string(color) + '|' + (antialias ? 'a' : 'n') +
         std::to_string(quarterX) + std::to_string(quarterY);
  auto it = entries_.find(key);
  if (it != entries_.end()) return it->second;

  const QPointF offset(quarterX / 4.0, quarterY / 4.0);
  const QPainterPath outline = paint.GlyphOutline(glyph).translated(offset);
  Entry entry;
  // A blank glyph keeps a null image of zero bytes, and is cached all the same.
  if (!outline.isEmpty()) {
    const QRectF bounds = outline.boundingRect();
    // One spare pixel on each side leaves room for soft edges: bounds from 0.3 to 7.6 give -1 to
    // 9, a width of 10.
    const QPoint topLeft(static_cast<int>(std::floor(bounds.left())) - 1,
                         static_cast<int>(std::floor(bounds.top())) - 1);
    const QPoint bottomRight(static_cast<int>(std::ceil(bounds.right())) + 1,
                             static_cast<int>(std::ceil(bounds.bottom())) + 1);
    entry.topLeft = topLeft;
    entry.image = QImage(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y(),
                         QImage::Format_ARGB32_Premultiplied);
    entry.image.fill(Qt::transparent);
    QPainter painter(&entry.image);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    painter.translate(-topLeft);
    painter.fillPath(outline, QColor::fromRgba(color));
  }
  const auto size = static_cast<std::size_t>(entry.image.sizeInBytes());
  // Tested before the clearing below, so one oversized glyph does not empty the cache.
  if (size > kByteLimit) {
    uncached_ = std::move(entry);
    return uncached_;
  }
  if (bytes_ + size > kByteLimit) {
    entries_.clear();
    bytes_ = 0;
  }
  bytes_ += size;
  return entries_.emplace(std::move(key), std::move(entry)).first->second;
}
