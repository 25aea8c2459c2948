#pragma once

#include <string>
#include <vector>

#include "platform/drawing/Canvas.h"

// Records every drawing call with its parameters, its paint and the transform in force, so tests
// can check exact geometry without pixels.
class RecordingCanvas : public Canvas {
 public:
  enum class OpKind { Clear, DrawPaint, Text, Line, Rect, RoundRect, Circle, Path, Arc };
  struct Op {
    OpKind kind = OpKind::Clear;
    Paint paint;
    Color color;       // Clear
    std::string text;  // Text
    Point p0;          // Text origin, Line start, Circle centre
    Point p1;          // Line end
    Rect rect;         // Rect, RoundRect, Arc oval
    float rx = 0;      // RoundRect radii, Circle radius in rx
    float ry = 0;
    float startAngle = 0;  // Arc
    float sweepAngle = 0;
    bool useCenter = false;
    Path path;          // Path
    QTransform matrix;  // the transform in force
  };

  RecordingCanvas(int pixelWidth, int pixelHeight) : Canvas(pixelWidth, pixelHeight) {}

  const std::vector<Op>& ops() const { return ops_; }
  std::vector<Op> OpsOfKind(OpKind kind) const;
  void ClearOps() { ops_.clear(); }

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

 private:
  Op& Add(OpKind kind, const Paint& paint);
  std::vector<Op> ops_;
};
