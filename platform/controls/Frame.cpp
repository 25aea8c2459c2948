/*
 * Paints the box and turns left clicks and keys into one signal, tapped. Connecting a receiver
 * gives the frame its Tab focus policy, and the key handler goes by that policy, while Tappable
 * asks the connection itself.
 */
#include "platform/controls/Frame.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "platform/drawing/WidgetColors.h"

Frame::Frame(QWidget* parent) : QFrame(parent) {}

void Frame::SetBorderColor(const Color& color) {
  border_ = color;
  update();
}

void Frame::SetBackgroundColor(const Color& color) {
  WidgetColors::SetBackgroundColor(*this, color);
  update();
  // A swatch is described by its colour; frames that only show one (a tile's) tell nobody.
  if (Tappable() && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
  }
}

Color Frame::BackgroundColor() const {
  return WidgetColors::BackgroundColor(*this);
}

bool Frame::Tappable() const {
  return isSignalConnected(QMetaMethod::fromSignal(&Frame::tapped));
}

void Frame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Color background = BackgroundColor();
  if (!background.IsNone()) painter.fillRect(rect(), background.ToQColor());
  if (!border_.IsNone()) {
    painter.setPen(QPen(border_.ToQColor(), 1));
    // A one pixel pen is centred on its path, so the half pixel inset fills whole pixels: at a
    // width of 100 the path runs from 0.5 to 99.5 and covers pixels 0 to 99.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
  }
}

void Frame::mouseReleaseEvent(QMouseEvent* event) {
  // The release reaches the pressed widget even when the pointer has left it, so dragging off
  // cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
  }
  QFrame::mouseReleaseEvent(event);
}

void Frame::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (focusPolicy() != Qt::NoFocus) {
        emit tapped();
        // Returning leaves the event accepted; handed to the base class, it would go on to the
        // parent.
        return;
      }
      break;
    default:
      break;
  }
  QFrame::keyPressEvent(event);
}

void Frame::connectNotify(const QMetaMethod& signal) {
  if (signal == QMetaMethod::fromSignal(&Frame::tapped)) setFocusPolicy(Qt::TabFocus);
  QFrame::connectNotify(signal);
}
