/*
 * Plain value aggregates for positions and boxes: a rectangle stores its four edges, and works out
 * size and centre from them on demand.
 */
#pragma once

// Skia-shaped value types: single-precision points and rectangles, y down.
struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  static Rect FromLtrb(float l, float t, float r, float b) { return Rect{l, t, r, b}; }
  static Rect FromXywh(float x, float y, float w, float h) { return Rect{x, y, x + w, y + h}; }
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  float MidX() const { return (left + right) / 2; }
  float MidY() const { return (top + bottom) / 2; }
  // Negating the whole test makes a NaN edge count as empty, like zero or inverted sides.
  bool IsEmpty() const { return !(left < right && top < bottom); }
  friend bool operator==(const Rect&, const Rect&) = default;
};
