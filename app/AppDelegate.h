#pragma once

#include <memory>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/OrientationHandler.h"
#include "platform/services/MessageHub.h"
#include "platform/services/Subscription.h"

class QApplication;
class QWidget;
class Navigation;
class QtDialogs;
class QtUiDispatch;
class QtUiTimer;
class QuilletApp;

// The launch delegate of the desktop head: readies the toolkit's services and window, subscribes
// the three orientation handlers and loads the application object. Lives for the whole run.
class AppDelegate {
 public:
  AppDelegate();
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // The launch handler; true when the application is up.
  bool FinishedLaunching(QApplication& application, const LaunchOptions& options);

  QuilletApp* app() const { return app_.get(); }
  Navigation& navigation() const { return *navigation_; }
  QWidget* window() const;
  const std::vector<OrientationHandler>& orientationHandlers() const { return handlers_; }
  MessageHub& hub() { return hub_; }

 private:
  // The one hub of the application, handed to every page; it outlives them all.
  MessageHub hub_;
  std::unique_ptr<QtUiDispatch> dispatch_;
  std::unique_ptr<QtUiTimer> timer_;
  std::unique_ptr<Navigation> navigation_;
  std::unique_ptr<QtDialogs> dialogs_;
  std::vector<OrientationHandler> handlers_;
  std::vector<Subscription> subscriptions_;
  std::unique_ptr<QuilletApp> app_;
};
