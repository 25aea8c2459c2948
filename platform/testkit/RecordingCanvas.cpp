/*
 * Turns each drawing call into one Op at the end of ops_, so the vector keeps the order of the
 * calls. The draw methods all go through Add, which sets the kind, the paint and the total matrix
 * of that moment, and then fill in just the fields their shape uses; the rest keep their defaults.
 * Coordinates are stored as passed in, so op.matrix is needed to place them on the device.
 */
#include "platform/testkit/RecordingCanvas.h"

std::vector<RecordingCanvas::Op> RecordingCanvas::OpsOfKind(OpKind kind) const {
  std::vector<Op> found;
  for (const Op& op : ops_) {
    if (op.kind == kind) found.push_back(op);
  }
  return found;
}

RecordingCanvas::Op& RecordingCanvas::Add(OpKind kind, const Paint& paint) {
  // The reference points into ops_ and holds only until the next Add, which may move the whole
  // vector; callers fill it in at once.
  Op& op = ops_.emplace_back();
  op.kind = kind;
  op.paint = paint;
  op.matrix = TotalMatrix();
  return op;
}

void RecordingCanvas::Clear(const Color& color) {
  Add(OpKind::Clear, Paint{}).color = color;
}

void RecordingCanvas::DrawPaint(const Paint& paint) {
  Add(OpKind::DrawPaint, paint);
}

void RecordingCanvas::DrawText(std::string_view text, float x, float y, const Paint& paint) {
  Op& op = Add(OpKind::Text, paint);
  op.text = std::string(text);
  op.p0 = Point{x, y};
}

void RecordingCanvas::DrawLine(float x0, float y0, float x1, float y1, const Paint& paint) {
  Op& op = Add(OpKind::Line, paint);
  op.p0 = Point{x0, y0};
  op.p1 = Point{x1, y1};
}

void RecordingCanvas::DrawRect(const Rect& rect, const Paint& paint) {
  Add(OpKind::Rect, paint).rect = rect;
}

void RecordingCanvas::DrawRoundRect(const Rect& rect, float rx, float ry, const Paint& paint) {
  Op& op = Add(OpKind::RoundRect, paint);
  op.rect = rect;
  op.rx = rx;
  op.ry = ry;
}

void RecordingCanvas::DrawCircle(float cx, float cy, float radius, const Paint& paint) {
  Op& op = Add(OpKind::Circle, paint);
  op.p0 = Point{cx, cy};
  op.rx = radius;
  op.ry = radius;
}

void RecordingCanvas::DrawPath(const Path& path, const Paint& paint) {
  Add(OpKind::Path, paint).path = path;
}

void RecordingCanvas::DrawArc(const Rect& oval, float startAngle, float sweepAngle, bool useCenter,
                              const Paint& paint) {
  Op& op = Add(OpKind::Arc, paint);
  op.rect = oval;
  op.startAngle = startAngle;
  op.sweepAngle = sweepAngle;
  op.useCenter = useCenter;
}
