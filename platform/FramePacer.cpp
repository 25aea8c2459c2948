/*
 * Collects widgets that ask for a repaint and updates them together when a single-shot timer
 * fires. RequestRepaint marks and queues the widget, Schedule sets the timer for what is left of
 * the frame interval, and Frame clears the marks, updates the widgets still alive and restarts the
 * clock that the next Schedule measures from.
 */
#include "platform/FramePacer.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr qint64 FrameNanoseconds = 1'000'000'000 / FramePacer::FramesPerSecond;
// Marks a widget that already waits for the next frame.
constexpr char WaitingProperty[] = "quilletFrameWaiting";

}  // namespace

FramePacer::FramePacer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Frame(); });
}

FramePacer* FramePacer::Instance() {
  // Made on first use as a child of the application object, so it goes with it.
  static QPointer<FramePacer> instance;
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  if (instance.isNull() || instance->parent() != app) instance = new FramePacer(app);
  return instance.data();
}

void FramePacer::RequestRepaint(QWidget& widget) {
  FramePacer* pacer = Instance();
  if (pacer == nullptr) {
    widget.update();
    return;
  }
  if (widget.property(WaitingProperty).toBool()) return;
  widget.setProperty(WaitingProperty, true);
  pacer->waiting_.emplace_back(&widget);
  pacer->Schedule();
}

long long FramePacer::frameCount() {
  FramePacer* pacer = Instance();
  return pacer ? pacer->frames_ : 0;
}

void FramePacer::Schedule() {
  if (timer_.isActive()) return;
  const qint64 since =
      sinceLastFrame_.isValid() ? sinceLastFrame_.nsecsElapsed() : FrameNanoseconds;
  const qint64 wait = std::max<qint64>(0, FrameNanoseconds - since);
  // Rounds up to whole milliseconds so the wait is not cut short: 10 ms after the last frame
  // 6,666,666 ns remain, and the timer gets 7.
  timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void FramePacer::Frame() {
  std::vector<QPointer<QWidget>> due;
  // Swapping first leaves waiting_ empty, so requests made during the loop queue for a later
  // frame.
  due.swap(waiting_);
  bool any = false;
  for (const QPointer<QWidget>& widget : due) {
    if (widget.isNull()) continue;
    widget->setProperty(WaitingProperty, false);
    widget->update();
    any = true;
  }
  if (any) {
    ++frames_;
    sinceLastFrame_.start();
  }
}
