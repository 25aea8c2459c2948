/*
 * Keeps the current transform and a stack of saved ones for the drawing back ends. Transform
 * changes end in OnMatrixChanged(), where a subclass can pick up the new matrix; Save() only
 * copies it, so it raises no call.
 */
#include "platform/drawing/Canvas.h"

Canvas::Canvas(int pixelWidth, int pixelHeight)
    : width_(pixelWidth < 0 ? 0 : pixelWidth), height_(pixelHeight < 0 ? 0 : pixelHeight) {}

int Canvas::Save() {
  int count = SaveCount();
  stack_.push_back(matrix_);
  return count;
}

void Canvas::Restore() {
  // Like Skia, a restore without a matching save is ignored.
  if (stack_.empty()) return;
  matrix_ = stack_.back();
  stack_.pop_back();
  OnMatrixChanged();
}

void Canvas::RestoreToCount(int count) {
  // An empty stack already counts as 1, so a lower target would keep the loop running forever.
  if (count < 1) count = 1;
  while (SaveCount() > count) Restore();
}

void Canvas::Translate(float dx, float dy) {
  matrix_.translate(dx, dy);
  OnMatrixChanged();
}

void Canvas::Scale(float sx, float sy) {
  matrix_.scale(sx, sy);
  OnMatrixChanged();
}

void Canvas::RotateDegrees(float degrees) {
  matrix_.rotate(degrees);
  OnMatrixChanged();
}

void Canvas::RotateDegrees(float degrees, float px, float py) {
  // Qt applies the last call to a point first: pivot to origin, turn, shift back.
  matrix_.translate(px, py);
  matrix_.rotate(degrees);
  matrix_.translate(-px, -py);
  OnMatrixChanged();
}

Rect Canvas::LocalClipBounds() const {
  bool invertible = false;
  QTransform inverse = matrix_.inverted(&invertible);
  if (!invertible) return Rect{};
  QRectF r = inverse.mapRect(QRectF(0, 0, width_, height_));
  return Rect{static_cast<float>(r.left()), static_cast<float>(r.top()),
              static_cast<float>(r.right()), static_cast<float>(r.bottom())};
}
