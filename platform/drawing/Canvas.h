#pragma once

#include <string_view>
#include <vector>

#include <QTransform>

#include "platform/drawing/Color.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"
#include "platform/drawing/Path.h"

// A Skia-shaped drawing surface: y down, angles clockwise from +x in degrees. The base keeps the
// current transform and its save stack so every back end agrees on them.
class Canvas {
 public:
  explicit Canvas(int pixelWidth, int pixelHeight);
  virtual ~Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int PixelWidth() const { return width_; }
  int PixelHeight() const { return height_; }

  // Every pixel becomes the colour, ignoring the transform and blending (None: transparent).
  virtual void Clear(const Color& color) = 0;
  // Fills the whole surface with the paint.
  virtual void DrawPaint(const Paint& paint) = 0;
  // The text's baseline starts at (x, y) for left alignment, is centred on x for centre.
  virtual void DrawText(std::string_view text, float x, float y, const Paint& paint) = 0;
  virtual void DrawLine(float x0, float y0, float x1, float y1, const Paint& paint) = 0;
  virtual void DrawRect(const Rect& rect, const Paint& paint) = 0;
  virtual void DrawRoundRect(const Rect& rect, float rx, float ry, const Paint& paint) = 0;
  virtual void DrawCircle(float cx, float cy, float radius, const Paint& paint) = 0;
  virtual void DrawPath(const Path& path, const Paint& paint) = 0;
  // With useCenter the arc is closed through the oval's centre (a pie).
  virtual void DrawArc(const Rect& oval, float startAngle, float sweepAngle, bool useCenter,
                       const Paint& paint) = 0;

  // Returns the save count before saving.
  int Save();
  void Restore();
  void RestoreToCount(int count);
  int SaveCount() const { return static_cast<int>(stack_.size()) + 1; }

  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  // Positive degrees turn clockwise on the screen.
  void RotateDegrees(float degrees);
  void RotateDegrees(float degrees, float px, float py);
  const QTransform& TotalMatrix() const { return matrix_; }

  // The surface rectangle in local coordinates (bounding box under the current transform).
  // Unlike Skia it is not outset by one pixel, so its width is the surface width.
  Rect LocalClipBounds() const;

 protected:
  // Called after every change of the transform (save and restore included).
  virtual void OnMatrixChanged() {}

 private:
  int width_;
  int height_;
  QTransform matrix_;
  std::vector<QTransform> stack_;
};
