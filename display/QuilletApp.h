#pragma once

#include <filesystem>
#include <memory>

#include "display/PageOpener.h"
#include "platform/services/PlatformServices.h"

class MainDisplayPage;

// The application object: its main page is a navigation page whose root is the main display page
// (which loads the current profile and starts the display as it is built). Start, sleep and resume
// change nothing: the sources keep running in the background and there is no shut-down logic.
class QuilletApp {
 public:
  // services must outlive the application; navigation is required. `makeOpener` makes the main
  // page's page opener.
  QuilletApp(PlatformServices services, std::filesystem::path dataFolder,
             const PageOpenerMaker& makeOpener);
  ~QuilletApp();
  QuilletApp(const QuilletApp&) = delete;
  QuilletApp& operator=(const QuilletApp&) = delete;

  void OnStart() {}
  void OnSleep() {}
  void OnResume() {}

  MainDisplayPage& mainPage() const { return *mainPage_; }
  const PlatformServices& services() const { return services_; }

 private:
  PlatformServices services_;
  std::unique_ptr<MainDisplayPage> mainPage_;
};
