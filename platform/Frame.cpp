/*
 * Draws an optional fill and border on a widget and turns a left-button release inside it into
 * tapped.
 */
#include "platform/Frame.h"

#include <QMouseEvent>
#include <QPainter>

Frame::Frame(QWidget* parent) : QFrame(parent) {}

void Frame::SetBorderColor(const Color& color) {
  border_ = color;
  update();
}

void Frame::SetBackgroundColor(const Color& color) {
  background_ = color;
  update();
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!background_.IsNone()) painter.fillRect(rect(), background_.ToQColor());
  if (!border_.IsNone()) {
    painter.setPen(QPen(border_.ToQColor(), 1));
    // The half-pixel inset centers the pen on whole pixels: at width 100 the side edges run at 0.5
    // and 99.5.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
  }
}

void Frame::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
  }
  QFrame::mouseReleaseEvent(event);
}
