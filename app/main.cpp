// The desktop head: a window stands for the device.
#include <QApplication>

#include "app/AppDelegate.h"
#include "app/LaunchOptions.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Names the local data folder (QStandardPaths' AppLocalDataLocation, under XDG_DATA_HOME).
  QApplication::setApplicationName("Quillet");
  AppDelegate delegate;
  if (!delegate.FinishedLaunching(application, LaunchOptions{})) return 1;
  return QApplication::exec();
}
