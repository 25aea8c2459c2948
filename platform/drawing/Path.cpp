/*
 * Builds a path twice over: each step is recorded in elements_ and applied to qpath_, so a change
 * to one must be made to both. Bounds are read from qpath_.
 */
#include "platform/drawing/Path.h"

#include <algorithm>

namespace {

QRectF ToQRect(const Rect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

}  // namespace

QPainterPath Path::MakeEmpty() {
  QPainterPath path;
  // QPainterPath starts with the odd-even rule, which would leave holes where contours overlap.
  path.setFillRule(Qt::WindingFill);
  return path;
}

void Path::MoveTo(float x, float y) {
  elements_.push_back(Element{Verb::Move, Point{x, y}, {}, 0, 0, false});
  qpath_.moveTo(x, y);
}

void Path::LineTo(float x, float y) {
  elements_.push_back(Element{Verb::Line, Point{x, y}, {}, 0, 0, false});
  qpath_.lineTo(x, y);
}

void Path::Close() {
  elements_.push_back(Element{Verb::Close, {}, {}, 0, 0, false});
  qpath_.closeSubpath();
}

void Path::ArcTo(const Rect& oval, float startAngle, float sweepAngle, bool forceMoveTo) {
  // An empty path has no point to join from, so the arc must start its own contour.
  const bool newContour = forceMoveTo || elements_.empty();
  // Records the sweep as given; only qpath_ gets the clamped one, so 400 is kept but drawn as 360.
  elements_.push_back(Element{Verb::Arc, {}, oval, startAngle, sweepAngle, newContour});
  // Qt counts angles counter-clockwise, we clockwise (y down): negate both.
  const double sweep = std::clamp(static_cast<double>(sweepAngle), -360.0, 360.0);
  const QRectF rect = ToQRect(oval);
  if (newContour) qpath_.arcMoveTo(rect, -startAngle);
  qpath_.arcTo(rect, -startAngle, -sweep);
}

void Path::AddArc(const Rect& oval, float startAngle, float sweepAngle) {
  ArcTo(oval, startAngle, sweepAngle, true);
}

void Path::Reset() {
  elements_.clear();
  qpath_ = MakeEmpty();
}

Rect Path::Bounds() const {
  if (elements_.empty()) return Rect{};
  QRectF r = qpath_.boundingRect();
  return Rect{static_cast<float>(r.left()), static_cast<float>(r.top()),
              static_cast<float>(r.right()), static_cast<float>(r.bottom())};
}
