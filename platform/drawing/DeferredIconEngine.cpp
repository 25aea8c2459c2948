/*
 * Stands in for a style's icon: the constructor keeps only what the request needs, and the first
 * call that needs the icon goes through Loaded(), which fetches it once and keeps it. The other
 * methods forward to that icon.
 */
#include "platform/drawing/DeferredIconEngine.h"

DeferredIconEngine::DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap icon,
                                       const QStyleOption* option, const QWidget* widget)
    : style_(&style), icon_(icon), widget_(widget) {
  if (option) option_ = *option;
}

QIcon& DeferredIconEngine::Loaded() {
  // An empty result is stored too, so a style without this icon is asked only once. If the style
  // is gone before the first use, the icon stays empty.
  if (!loaded_) {
    loaded_ = style_ ? style_->standardIcon(icon_, option_ ? &*option_ : nullptr, widget_.data())
                     : QIcon();
  }
  return *loaded_;
}

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                               QIcon::State state) {
  // The rectangle already has the icon's actual size, so centring it changes nothing.
  Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return Loaded().actualSize(size, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  return Loaded().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                         qreal scale) {
  if (scale <= 1.0) return pixmap(size, mode, state);
  // QIcon::pixmap multiplies the size by the ratio, so it is divided first: 32 at scale 2 asks for
  // 16 at ratio 2, again 32 pixels.
  return Loaded().pixmap(size / scale, scale, mode, state);
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) {
  // Loads first, so the addition joins the style's own pixmaps.
  Loaded().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                                 QIcon::State state) {
  Loaded().addFile(fileName, size, mode, state);
}

QIconEngine* DeferredIconEngine::clone() const {
  // The copy shares an icon already loaded; otherwise it loads its own later.
  return new DeferredIconEngine(*this);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
  return Loaded().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() {
  return Loaded().name();
}

bool DeferredIconEngine::isNull() {
  return Loaded().isNull();
}
