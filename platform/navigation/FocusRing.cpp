/*
 * Follows the application's focus changes and lays a masked overlay around the focused control.
 * Follow swaps the event filters from the old control and its parents to the new ones; their move,
 * resize, show and hide events then call Place, which recomputes the geometry or hides the ring.
 */
#include "platform/navigation/FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

FocusRing::FocusRing(QWidget& area) : QWidget(&area), area_(&area) {
  setObjectName("focusRing");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Focus on the area itself also gives null, since a widget is not its own ancestor.
    Follow(now && area_->isAncestorOf(now) ? now : nullptr);
  });
}

void FocusRing::Follow(QWidget* target) {
  for (const QPointer<QWidget>& w : watched_) {
    if (w) w->removeEventFilter(this);
  }
  watched_.clear();
  target_ = target;
  for (QWidget* w = target; w && w != area_; w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_.emplace_back(w);
  }
  Place();
}

void FocusRing::Place() {
  if (!target_ || !target_->isVisible()) {
    hide();
    return;
  }
  // The part of the target inside every parent: what shows of it.
  QRect shown(target_->mapTo(area_, QPoint(0, 0)), target_->size());
  for (QWidget* p = target_->parentWidget(); p && p != area_; p = p->parentWidget()) {
    shown &= QRect(p->mapTo(area_, QPoint(0, 0)), p->size());
  }
  if (shown.isEmpty()) {
    hide();
    return;
  }
  // A control at (10, 10) sized 50 by 20 gets a ring at (8, 8) sized 54 by 24, cut off at the
  // area's edges.
  const QRect ring = shown.adjusted(-kWidth, -kWidth, kWidth, kWidth) & area_->rect();
  setGeometry(ring);
  // Only the ring itself covers anything: the control inside repaints without it.
  const QRect inner = rect().adjusted(kWidth, kWidth, -kWidth, -kWidth);
  // Comes after setGeometry, because rect() must already have the new size.
  setMask(QRegion(rect()).subtracted(QRegion(inner)));
  show();
  raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      Place();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor color = QApplication::palette().color(QPalette::Highlight);
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), kWidth), color);
  // QRect::bottom() is the last row inside: at height 24 it is 23, so the strip covers rows 22 and
  // 23.
  painter.fillRect(QRect(r.left(), r.bottom() - kWidth + 1, r.width(), kWidth), color);
  painter.fillRect(QRect(r.left(), r.top(), kWidth, r.height()), color);
  painter.fillRect(QRect(r.right() - kWidth + 1, r.top(), kWidth, r.height()), color);
}
