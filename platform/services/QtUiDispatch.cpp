#include "platform/services/QtUiDispatch.h"

#include <QCoreApplication>
#include <QMetaObject>

QtUiDispatch::QtUiDispatch() : alive_(std::make_shared<std::atomic<bool>>(true)) {}

QtUiDispatch::~QtUiDispatch() {
  *alive_ = false;
}

void QtUiDispatch::Post(std::function<void()> work) {
  // Calls queued on the application object run on its thread in posting order, from any thread.
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  QMetaObject::invokeMethod(
      app,
      [alive = alive_, work = std::move(work)] {
        if (*alive && work) work();
      },
      Qt::QueuedConnection);
}
