#include "platform/testkit/TestApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>

#include "platform/setup/AccessibleFactory.h"

QLocale TestLocale() {
  return QLocale::c();
}

QApplication& EnsureTestApplication() {
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "quillet_tests";
    static char* argv[] = {name, nullptr};
    auto* application = new QApplication(argc, argv);
    // Controls read by assistive tools as in the application (its launch installs the same).
    AccessibleFactory::Install();
    return application;
  }();
  return *app;
}

void ProcessEvents() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > deadline.count()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

// The system's font configuration library keeps a few allocations until exit; they are not ours
// and would fail every test program that draws text under LeakSanitizer.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
