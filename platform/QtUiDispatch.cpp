#include "platform/QtUiDispatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// Events posted to one receiver are delivered in posting order, from whichever thread.
class WorkEvent : public QEvent {
 public:
  static QEvent::Type Id() {
    static const auto id = static_cast<QEvent::Type>(QEvent::registerEventType());
    return id;
  }
  explicit WorkEvent(std::function<void()> work) : QEvent(Id()), work(std::move(work)) {}
  std::function<void()> work;
};

class WorkReceiver : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == WorkEvent::Id()) {
      auto* w = static_cast<WorkEvent*>(e);
      if (w->work) w->work();
      return true;
    }
    return QObject::event(e);
  }
};

}  // namespace

QtUiDispatch::QtUiDispatch() : receiver_(std::make_unique<WorkReceiver>()) {}

// Destroying the receiver removes its posted events, so queued work is dropped with it.
QtUiDispatch::~QtUiDispatch() = default;

void QtUiDispatch::Post(std::function<void()> work) {
  QCoreApplication::postEvent(receiver_.get(), new WorkEvent(std::move(work)));
}
