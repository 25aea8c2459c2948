/*
 * Runs requested work in batches, at most one batch per frame interval. RequestFrame appends to
 * waiting_ and starts a single-shot timer; when it fires, Frame moves the queue into due_, runs
 * each item whose owner still lives, and schedules again if that work asked for more. A burst of
 * requests shares one frame because Schedule leaves a running timer alone.
 */
#include "platform/services/FramePacer.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 FrameNanoseconds = 1'000'000'000 / FramePacer::FramesPerSecond;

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

void FramePacer::RequestFrame(QObject& owner, std::function<void()> work) {
  FramePacer* pacer = Instance();
  if (pacer == nullptr) {
    work();
    return;
  }
  pacer->waiting_.push_back(Work{QPointer<QObject>(&owner), std::move(work)});
  pacer->Schedule();
}

long long FramePacer::frameCount() {
  FramePacer* pacer = Instance();
  return pacer ? pacer->frames_ : 0;
}

void FramePacer::RunFrameNow() {
  FramePacer* pacer = Instance();
  // Work that calls this from inside a frame is ignored: a nested Frame would swap and clear due_
  // while the outer loop is still walking it.
  if (pacer == nullptr || pacer->inFrame_) return;
  pacer->timer_.stop();
  pacer->Frame();
}

void FramePacer::Schedule() {
  if (timer_.isActive()) return;
  const qint64 since =
      sinceLastFrame_.isValid() ? sinceLastFrame_.nsecsElapsed() : FrameNanoseconds;
  const qint64 wait = std::max<qint64>(0, FrameNanoseconds - since);
  // The timer takes whole milliseconds, so the wait is rounded up: 10 ms after the last frame
  // 6,666,666 ns remain, giving 7 ms.
  timer_.start(static_cast<int>((wait + 999'999) / 1'000'000));
}

void FramePacer::Frame() {
  // Work asked for while this frame runs waits for the next one.
  due_.swap(waiting_);
  inFrame_ = true;
  bool any = false;
  for (Work& work : due_) {
    if (work.owner.isNull()) continue;
    work.run();
    any = true;
  }
  due_.clear();
  inFrame_ = false;
  // A frame whose owners were all gone neither counts nor delays the next request.
  if (any) {
    ++frames_;
    sinceLastFrame_.start();
  }
  if (!waiting_.empty()) Schedule();
}
