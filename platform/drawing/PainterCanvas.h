#pragma once

#include <QGlyphRun>
#include <QPainter>

#include "platform/drawing/Canvas.h"

class QImage;

// Draws with QPainter on an image or any paint device; the caller's painter must outlive it.
class PainterCanvas : public Canvas {
 public:
  // Paints into the image (which must stay alive while the canvas draws).
  explicit PainterCanvas(QImage& image);
  // Paints with an active painter whose device has the given pixel size.
  PainterCanvas(QPainter& painter, int pixelWidth, int pixelHeight);
  ~PainterCanvas() override;

  void Clear(const Color& color) override;
  void DrawPaint(const Paint& paint) override;
  void DrawText(std::string_view text, float x, float y, const Paint& paint) override;
  void DrawLine(float x0, float y0, float x1, float y1, const Paint& paint) override;
  void DrawRect(const Rect& rect, const Paint& paint) override;
  void DrawRoundRect(const Rect& rect, float rx, float ry, const Paint& paint) override;
  void DrawCircle(float cx, float cy, float radius, const Paint& paint) override;
  void DrawPath(const Path& path, const Paint& paint) override;
  void DrawArc(const Rect& oval, float startAngle, float sweepAngle, bool useCenter,
               const Paint& paint) override;

 protected:
  void OnMatrixChanged() override;

 private:
  void DrawShape(const QPainterPath& shape, const Paint& paint);
  void Prepare(const Paint& paint);
  void DrawCachedGlyphs(const QGlyphRun& run, QPointF origin, const Paint& paint);

  QPainter ownPainter_;
  QPainter* painter_;
  QTransform base_;
};
