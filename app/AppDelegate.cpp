#include "app/AppDelegate.h"

#include <QApplication>
#include <QScreen>
#include <QStackedWidget>

#include "app/PageWiring.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/MainDisplayPage.h"
#include "display/QuilletApp.h"
#include "platform/drawing/DeferredIconStyle.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/QtDialogs.h"
#include "platform/services/Device.h"
#include "platform/services/MessageHub.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/QtUiDispatch.h"
#include "platform/services/QtUiTimer.h"
#include "platform/setup/AccessibleFactory.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
  // The application goes first: its page holds handles into the services below.
  app_.reset();
  subscriptions_.clear();
}

QWidget* AppDelegate::window() const {
  return navigation_ ? navigation_->Window() : nullptr;
}

bool AppDelegate::FinishedLaunching(QApplication& /*application*/, const LaunchOptions& options) {
  // Before the first widget: the standard icons that widgets build and rarely show (a toolbar's
  // overflow arrow) load when first drawn.
  DeferredIconStyle::Install();
  // Before a screen reader reads the first control: the platform's own accessible interfaces name
  // pickers by their labels and keep scroll bars that come and go from crashing the reader.
  AccessibleFactory::Install();
  // Text is drawn unhinted, as the device draws it and as the display's canvas does: the toolkit's
  // labels then share the display's typefaces instead of loading and hinting their own.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);
  // The toolkit: dispatch, timers, dialogs over the window that stands for the device.
  dispatch_ = std::make_unique<QtUiDispatch>();
  timer_ = std::make_unique<QtUiTimer>();
  navigation_ = std::make_unique<Navigation>();
  QStackedWidget* window = navigation_->Window();
  window->setWindowTitle(MainPageTitle);
  // The device's landscape size, within the screen the window opens on.
  window->resize(
      Device::FittedSize(Device::kLandscapeSize, window->screen()->availableGeometry().size()));
  Device::Current().SetWindow(window);
  dialogs_ = std::make_unique<QtDialogs>([this]() -> QWidget* { return navigation_->Window(); });

  // One handler per orientation message, made once, subscribed in this order.
  handlers_ = {OrientationHandler(OrientationHandler::LandscapeValue),
               OrientationHandler(OrientationHandler::PortraitValue),
               OrientationHandler(OrientationHandler::FreeValue)};
  const HubMessage<MainDisplayPage>* messages[] = {&ForceLandscapeMessage, &ForcePortraitMessage,
                                                   &ReleaseOrientationMessage};
  for (std::size_t i = 0; i < handlers_.size(); ++i) {
    subscriptions_.push_back(hub_.Subscribe(*messages[i], handlers_[i]));
  }

  PlatformServices services;
  services.hub = &hub_;
  services.dispatch = dispatch_.get();
  services.timer = options.timer ? options.timer : timer_.get();
  services.dialogs = options.dialogs ? options.dialogs : static_cast<Dialogs*>(dialogs_.get());
  services.navigation = navigation_.get();
  const std::filesystem::path folder =
      options.dataFolder.empty() ? MainDisplayPage::DefaultDataFolder() : options.dataFolder;
  app_ = std::make_unique<QuilletApp>(services, folder, PageWiring::Maker());
  app_->OnStart();
  if (options.showWindow) window->show();
  return true;
}
