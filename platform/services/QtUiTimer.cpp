#include "platform/services/QtUiTimer.h"

#include <QTimer>

Subscription QtUiTimer::Start(std::chrono::milliseconds interval, std::function<bool()> callback) {
  auto alive = std::make_shared<bool>(true);
  auto* timer = new QTimer();
  timer->setInterval(interval);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, alive, cb = std::move(callback)] {
    // A callback that returns false, or whose handle has ended, stops its timer for good.
    if (!*alive || !cb()) {
      *alive = false;
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start();
  return Subscription(alive);
}
