/*
 * Turns canvas calls into QPainter calls. Most shapes become painter paths and meet in DrawShape,
 * which fills, strokes or does both by the paint's style; lines, filled rectangles and filled text
 * take direct routes. Large filled text that is at most translated is put together from cached
 * glyph images. The painter's transform is the canvas matrix followed by base_, the transform
 * found at construction; steps that need another one save and restore the painter around it.
 */
#include "platform/drawing/PainterCanvas.h"

#include <cmath>

#include <QGlyphRun>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include "platform/drawing/GlyphImageCache.h"

namespace {

// Built from two corners, since QRectF's four-number constructor takes a width and height, not the
// right and bottom edges.
QRectF ToQRect(const Rect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

QPen PenOf(const Paint& paint) {
  // Skia's stroke defaults: butt caps, miter joins with limit 4; width 0 is a hairline, which is
  // what a zero-width QPen is too.
  QPen pen(paint.color().ToQColor());
  pen.setWidthF(paint.strokeWidth());
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  pen.setMiterLimit(4);
  return pen;
}

}  // namespace

// Relies on the members' declaration order: ownPainter_ before painter_ before base_, because each
// initialiser reads the one before it.
PainterCanvas::PainterCanvas(QImage& image)
    : Canvas(image.width(), image.height()),
      ownPainter_(&image),
      painter_(&ownPainter_),
      base_(painter_->transform()) {}

PainterCanvas::PainterCanvas(QPainter& painter, int pixelWidth, int pixelHeight)
    : Canvas(pixelWidth, pixelHeight), painter_(&painter), base_(painter.transform()) {
  // Paired with the restore in the destructor, so the caller gets its painter back without our
  // pen, hints and transform.
  painter_->save();
}

PainterCanvas::~PainterCanvas() {
  // The pointer tells which constructor ran: our own painter is ended, a caller's is only
  // restored.
  if (painter_ == &ownPainter_) {
    ownPainter_.end();
  } else {
    painter_->restore();
  }
}

void PainterCanvas::OnMatrixChanged() {
  // Qt applies the left factor first: with a base_ that scales by 2, a canvas translation of 10
  // moves the drawing 20 device pixels.
  painter_->setTransform(TotalMatrix() * base_);
}

// Hints stay set on the painter, so a draw that depends on them must set them from its own paint
// first.
void PainterCanvas::Prepare(const Paint& paint) {
  painter_->setRenderHint(QPainter::Antialiasing, paint.antialias());
  painter_->setRenderHint(QPainter::TextAntialiasing, paint.antialias());
}

void PainterCanvas::Clear(const Color& color) {
  painter_->save();
  painter_->setTransform(base_);
  // Source mode replaces pixels, alpha included; blending a fully transparent colour over them
  // would change nothing.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(QRectF(0, 0, PixelWidth(), PixelHeight()), color.ToQColor());
  painter_->restore();
}

// Covers the whole surface whatever the canvas matrix, but unlike Clear it keeps the painter's
// composition mode, so a translucent colour blends.
void PainterCanvas::DrawPaint(const Paint& paint) {
  painter_->save();
  painter_->setTransform(base_);
  painter_->fillRect(QRectF(0, 0, PixelWidth(), PixelHeight()), paint.color().ToQColor());
  painter_->restore();
}

void PainterCanvas::DrawShape(const QPainterPath& shape, const Paint& paint) {
  Prepare(paint);
  switch (paint.style()) {
    case PaintStyle::Fill:
      painter_->fillPath(shape, paint.color().ToQColor());
      break;
    case PaintStyle::Stroke:
      painter_->strokePath(shape, PenOf(paint));
      break;
    case PaintStyle::StrokeAndFill:
      painter_->fillPath(shape, paint.color().ToQColor());
      painter_->strokePath(shape, PenOf(paint));
      break;
  }
}

void PainterCanvas::DrawText(std::string_view text, float x, float y, const Paint& paint) {
  if (text.empty()) return;
  float advance = 0;
  QGlyphRun run = paint.GlyphRun(text, &advance);
  if (paint.textAlign() != TextAlign::Left) {
    // With an advance of 80, centred text starts 40 to the left of x and right-aligned text 80.
    x -= paint.textAlign() == TextAlign::Center ? advance / 2 : advance;
  }
  Prepare(paint);
  if (paint.style() == PaintStyle::Fill) {
    const QTransform world = painter_->worldTransform();
    // Cached images are fixed pixels, so a scaled or rotated canvas draws the glyph run itself.
    if (paint.textSize() >= GlyphImageCache::kMinimumPixelSize &&
        world.type() <= QTransform::TxTranslate) {
      DrawCachedGlyphs(run, world.map(QPointF(x, y)), paint);
      return;
    }
    // Glyph runs take their colour from the pen, not the brush.
    painter_->setPen(paint.color().ToQColor());
    painter_->drawGlyphRun(QPointF(x, y), run);
    return;
  }
  QPainterPath outline;
  const QRawFont raw = run.rawFont();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    outline.addPath(raw.pathForGlyph(glyphs[i]).translated(positions[i] + QPointF(x, y)));
  }
  DrawShape(outline, paint);
}

void PainterCanvas::DrawCachedGlyphs(const QGlyphRun& run, QPointF origin, const Paint& paint) {
  // Device coordinates: whole pixels for the images, quarter pixels for the glyph offsets.
  const std::string fontKey = paint.typefaceFamily() + '|' +
                              std::to_string(static_cast<int>(paint.typefaceStyle())) + '|' +
                              std::to_string(paint.textSize());
  const QRgb color = paint.color().ToQColor().rgba();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  painter_->save();
  // The origin is already mapped to device pixels; leaving the transform on would apply it twice.
  painter_->resetTransform();
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    const QPointF at = origin + positions[i];
    // Floor, not truncation, keeps the fraction positive left of zero: -0.25 gives pixel -1 and
    // quarter 3.
    const double fx = std::floor(at.x());
    const double fy = std::floor(at.y());
    // Rounding can give 4: a fraction of 0.9 becomes a whole-pixel offset, which the image's
    // topLeft takes up.
    int qx = static_cast<int>(std::lround((at.x() - fx) * 4));
    int qy = static_cast<int>(std::lround((at.y() - fy) * 4));
    // Use the entry before the next Get, which may drop it.
    const GlyphImageCache::Entry& entry =
        GlyphImageCache::Instance().Get(paint, fontKey, glyphs[i], color, qx, qy);
    if (entry.image.isNull()) continue;
    painter_->drawImage(QPoint(static_cast<int>(fx), static_cast<int>(fy)) + entry.topLeft,
                        entry.image);
  }
  painter_->restore();
}

void PainterCanvas::DrawLine(float x0, float y0, float x1, float y1, const Paint& paint) {
  // A line is always stroked, whatever the paint's style.
  Prepare(paint);
  painter_->setPen(PenOf(paint));
  painter_->drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void PainterCanvas::DrawRect(const Rect& rect, const Paint& paint) {
  if (paint.style() == PaintStyle::Fill) {
    Prepare(paint);
    painter_->fillRect(ToQRect(rect), paint.color().ToQColor());
    return;
  }
  QPainterPath shape;
  shape.addRect(ToQRect(rect));
  DrawShape(shape, paint);
}

void PainterCanvas::DrawRoundRect(const Rect& rect, float rx, float ry, const Paint& paint) {
  QPainterPath shape;
  shape.addRoundedRect(ToQRect(rect), rx, ry, Qt::AbsoluteSize);
  DrawShape(shape, paint);
}

void PainterCanvas::DrawCircle(float cx, float cy, float radius, const Paint& paint) {
  QPainterPath shape;
  shape.addEllipse(QPointF(cx, cy), radius, radius);
  DrawShape(shape, paint);
}

void PainterCanvas::DrawPath(const Path& path, const Paint& paint) {
  DrawShape(path.ToQPainterPath(), paint);
}

void PainterCanvas::DrawArc(const Rect& oval, float startAngle, float sweepAngle, bool useCenter,
                            const Paint& paint) {
  Path path;
  // From the centre, ArcTo adds the line to the arc's start and Close the line back, making a pie
  // slice; otherwise the arc stays open.
  if (useCenter) {
    path.MoveTo(oval.MidX(), oval.MidY());
    path.ArcTo(oval, startAngle, sweepAngle, false);
    path.Close();
  } else {
    path.AddArc(oval, startAngle, sweepAngle);
  }
  DrawShape(path.ToQPainterPath(), paint);
}
