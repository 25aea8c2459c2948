#include "platform/drawing/CanvasView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "platform/drawing/PainterCanvas.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/services/FramePacer.h"

namespace {
constexpr int kHoldSlop = 10;
}

CanvasView::CanvasView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setFocusPolicy(Qt::TabFocus);
  holdTimer_.setSingleShot(true);
  holdTimer_.setInterval(kHoldMilliseconds);
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    holding_ = true;
    emit secondGesture();
  });
}

void CanvasView::SetBackgroundColor(const Color& color) {
  WidgetColors::SetBackgroundColor(*this, color);
  update();
}

Color CanvasView::BackgroundColor() const {
  return WidgetColors::BackgroundColor(*this);
}

QString CanvasView::Description() const {
  return descriptionReader_ ? QString::fromStdString(descriptionReader_())
                            : accessibleDescription();
}

bool CanvasView::AnnounceDescriptionChange() {
  if (!hasFocus()) return false;
  QString description = Description();
  if (description == heardDescription_) return false;
  heardDescription_ = std::move(description);
  QAccessibleEvent event(this, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&event);
  return true;
}

void CanvasView::focusInEvent(QFocusEvent* event) {
  heardDescription_ = Description();
  QWidget::focusInEvent(event);
}

void CanvasView::InvalidateSurface() {
  wholeWaiting_ = true;
  RequestFrame();
}

void CanvasView::InvalidateSurface(const QRect& pixels) {
  if (wholeWaiting_) return;
  waitingPart_ |= pixels;
  RequestFrame();
}

void CanvasView::RequestFrame() {
  if (repaintRequested_) return;
  repaintRequested_ = true;
  FramePacer::RequestFrame(*this, [this] {
    const bool whole = wholeWaiting_;
    const QRect part = waitingPart_;
    repaintRequested_ = false;
    wholeWaiting_ = false;
    waitingPart_ = QRect();
    if (whole) {
      update();
      return;
    }
    // Pixels to widget units, rounded outwards.
    const qreal ratio = devicePixelRatioF();
    const QRectF logical(part.x() / ratio, part.y() / ratio, part.width() / ratio,
                         part.height() / ratio);
    update(logical.toAlignedRect());
  });
}

void CanvasView::SetOpaqueSurface(bool opaque) {
  if (opaque == opaque_) return;
  opaque_ = opaque;
  // Qt then paints neither this widget's background nor anything beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void CanvasView::PaintInto(QImage& image) {
  // The surface starts transparent, so the background shows wherever the handler leaves it clear.
  if (!opaque_) image.fill(Qt::transparent);
  if (!paintHandler_) return;
  PainterCanvas canvas(image);
  paintHandler_(canvas, image.width(), image.height());
}

QImage CanvasView::RenderToImage() {
  const qreal ratio = devicePixelRatioF();
  QImage surface(qMax(1, qRound(width() * ratio)), qMax(1, qRound(height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
  PaintInto(surface);
  QImage result(surface.size(), QImage::Format_ARGB32_Premultiplied);
  result.fill(BackgroundColor().ToQColor());
  QPainter painter(&result);
  painter.drawImage(0, 0, surface);
  return result;
}

void CanvasView::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
  if (pixels.isEmpty()) return;
  if (opaque_) {
    PaintDirect();
    return;
  }
  if (surface_.size() != pixels) surface_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
  PaintInto(surface_);
  QPainter painter(this);
  surface_.setDevicePixelRatio(ratio);
  if (opaque_) {
    // The pass just turned opaque: the surface covers every pixel, copied without a blend.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
  } else {
    const Color background = BackgroundColor();
    if (!background.IsNone()) painter.fillRect(rect(), background.ToQColor());
  }
  painter.drawImage(QPointF(0, 0), surface_);
}

void CanvasView::PaintDirect() {
  // No surface and no copy: every pixel is set once, on the window's own backing store.
  const qreal ratio = devicePixelRatioF();
  QPainter painter(this);
  painter.scale(1 / ratio, 1 / ratio);
  {
    PainterCanvas canvas(painter, qRound(width() * ratio), qRound(height() * ratio));
    if (paintHandler_) paintHandler_(canvas, canvas.PixelWidth(), canvas.PixelHeight());
  }
  // A pass that is no longer opaque left pixels uncovered: the next one goes through the surface.
  if (!opaque_) update();
}

void CanvasView::EndHold() {
  if (!holding_) return;
  holding_ = false;
  emit secondGesture();
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  // A hold whose release never came here (a dialog took the mouse) ends before the next begins.
  EndHold();
  pressPos_ = event->position().toPoint();
  holdTimer_.start();
  QWidget::mousePressEvent(event);
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->position().toPoint() - pressPos_).manhattanLength() > kHoldSlop) holdTimer_.stop();
  QWidget::mouseMoveEvent(event);
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  holdTimer_.stop();
  EndHold();
  QWidget::mouseReleaseEvent(event);
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) {
  holdTimer_.stop();
  emit doubleTapped();
  event->accept();
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A handler may take the view away (a rebuilt screen): each event goes out only while it lives.
  QPointer<CanvasView> alive(this);
  emit doubleTapped();
  if (alive) emit secondGesture();
  if (alive) emit secondGesture();
}
