#pragma once

#include <vector>

#include <QPainterPath>

#include "platform/drawing/Geometry.h"

// A Skia-shaped path: y down, angles in degrees clockwise from +x, winding fill.
class Path {
 public:
  enum class Verb { Move, Line, Arc, Close };
  // One recorded step; an Arc keeps its oval, start and sweep (degrees) and whether it began a new
  // contour instead of joining the current point with a line.
  struct Element {
    Verb verb = Verb::Move;
    Point point;
    Rect oval;
    float startAngle = 0;
    float sweepAngle = 0;
    bool forceMoveTo = false;
  };

  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void Close();
  // Appends an arc of the oval; joins it to the current point with a line unless forceMoveTo or
  // the path is empty. A sweep of 360 or more gives the whole oval.
  void ArcTo(const Rect& oval, float startAngle, float sweepAngle, bool forceMoveTo);
  // An arc as a contour of its own (ArcTo with forceMoveTo).
  void AddArc(const Rect& oval, float startAngle, float sweepAngle);
  void Reset();

  bool IsEmpty() const { return elements_.empty(); }
  const std::vector<Element>& elements() const { return elements_; }
  // Bounds of the outline's geometry (no stroke width).
  Rect Bounds() const;
  const QPainterPath& ToQPainterPath() const { return qpath_; }

 private:
  std::vector<Element> elements_;
  QPainterPath qpath_ = MakeEmpty();
  static QPainterPath MakeEmpty();
};
