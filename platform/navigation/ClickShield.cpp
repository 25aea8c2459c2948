/*
 * Filters mouse events application-wide to swallow the second click of a double click once armed.
 * A release inside the area is recorded with its time and position; while armed, the next press is
 * measured against it and is either swallowed along with its own release or let through, which
 * disarms the shield.
 */
#include "platform/navigation/ClickShield.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

ClickShield::ClickShield(QObject* parent) : QObject(parent) {}

ClickShield::~ClickShield() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void ClickShield::SetArea(QWidget* area) {
  area_ = area;
  // The application exists by the time there is a widget to watch.
  if (QCoreApplication* app = QCoreApplication::instance(); app && !installed_) {
    app->installEventFilter(this);
    installed_ = true;
  }
}

void ClickShield::Arm() {
  armed_ = true;
}

bool ClickShield::Inside(QObject* watched) const {
  if (!area_ || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  return widget == area_ || area_->isAncestorOf(widget);
}

bool ClickShield::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  if (!Inside(watched)) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonRelease) {
    if (swallowing_) {
      swallowing_ = false;
      return true;
    }
    // The release of the click that may close a page: a follow-up press is measured from it.
    haveRelease_ = true;
    // The filter sees the release before the widget does, so this is already recorded when a click
    // handler pops a page and arms the shield.
    releaseTime_ = mouse->timestamp();
    releasePos_ = mouse->globalPosition();
    return false;
  }
  if (!armed_) return false;
  const QStyleHints* hints = QGuiApplication::styleHints();
  // With an interval of 400 ms and a release at 1000, a press at 1300 is soon and one at 1500 is
  // not.
  const bool soon =
      haveRelease_ && mouse->timestamp() >= releaseTime_ &&
      mouse->timestamp() - releaseTime_ <= static_cast<quint64>(hints->mouseDoubleClickInterval());
  const bool near = (mouse->globalPosition() - releasePos_).manhattanLength() <=
                    hints->mouseDoubleClickDistance();
  if (soon && near) {
    // Still armed: the swallowed release isn't recorded, so another press is measured from the
    // original one.
    swallowing_ = true;
    return true;
  }
  armed_ = false;
  return false;
}
