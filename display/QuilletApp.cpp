/*
 * Builds the main display page and makes it the navigation root.
 */
#include "display/QuilletApp.h"

#include <utility>

#include "display/MainDisplayPage.h"
#include "platform/navigation/Navigation.h"

QuilletApp::QuilletApp(PlatformServices services, std::filesystem::path dataFolder,
                       const PageOpenerMaker& makeOpener)
    : services_(services),
      mainPage_(std::make_unique<MainDisplayPage>(services, std::move(dataFolder), makeOpener)) {
  services_.navigation->SetRootPage(*mainPage_);
}

// Defined here because deleting the page needs its complete type.
QuilletApp::~QuilletApp() = default;
