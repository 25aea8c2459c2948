#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "display/GuardedHandler.h"
#include "display/PageOpener.h"
#include "display/PlatformUiDispatcher.h"
#include "display/ScreenHost.h"
#include "display/StatusLine.h"
#include "display/ValueListRoute.h"
#include "link/DisplayHost.h"
#include "platform/drawing/Color.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Subscription.h"

class QAction;
class QVBoxLayout;
class DataSource;
class PaneContainer;
class Profile;
class ProfileManager;
struct ScreenEditedResult;

// The hub of the application: owns the profile manager and the screens of the current profile,
// receives every notification of the data sources, runs the display (sources, the 500 ms watchdog
// timer, the status line) and offers the toolbar commands. UI thread only.
//
// Construction loads the current profile of `dataFolder` and runs it at once. Every handle it gives
// out (timer, hub, posted work) ends with the page. The source list, the layout editor and the
// element settings open through the page opener that the head hands over.
class MainDisplayPage : public Page, public DisplayHost, public ScreenHost {
  Q_OBJECT

 public:
  // The toolbar's period of the watchdog and the status line.
  static constexpr int TimerPeriodMs = 500;
  // A focused element's changed value is told to assistive tools at most once in this many
  // ticks (once a second): values may change many times a second.
  static constexpr int AnnouncementTicks = 2;

  // services must outlive the page; hub, dispatch, timer and dialogs are required, navigation
  // may be null until the page is shown. `makeOpener` is required and called once, before the
  // profile runs.
  MainDisplayPage(PlatformServices services, std::filesystem::path dataFolder,
                  const PageOpenerMaker& makeOpener, QWidget* parent = nullptr);
  ~MainDisplayPage() override;

  // The application's local data folder (QStandardPaths' AppLocalDataLocation).
  static std::filesystem::path DefaultDataFolder();

  // ---- Model and run ----
  // Makes the profile current and rebuilds all screens, hidden; starts nothing.
  void LoadProfile(Profile& profile);
  // Restarts the sources; with autoStart the display runs (lock, stored screen, timer), otherwise
  // the source configuration opens and the display runs once it closes.
  void Run(bool autoStart);
  // One watchdog step of every source, the status line's colours and link state, and the
  // focused element's changed value for assistive tools (paced by AnnouncementTicks); whether
  // to go on.
  bool OnTimerTick();
  void StopSources();

  void ShowScreen(int index);
  // Appends the screen (shown as it is) under the status line; the screen stack takes it over.
  PaneContainer& AddScreen(std::unique_ptr<PaneContainer> screen);
  // Removes and destroys the screen; nothing when it is not one of this page's.
  void RemoveScreen(PaneContainer& screen);
  void ClearScreens();
  // Puts `replacement`, a detached screen (CopyAsKind), last in the screens and in the profile's
  // Screens section in place of `old` (removed with its section) and saves the profile once.
  // Returns the placed screen; null, changing nothing, when `old` is not one of this page's or
  // `replacement` is not detached. When the save throws, `old` and its section stand as before
  // (in memory; the file was not written) and the exception passes on.
  PaneContainer* ReplaceScreen(PaneContainer& old, std::unique_ptr<PaneContainer> replacement);
  int IndexOfScreen(const std::string& name) const;
  std::string ScreenName(int index) const;
  int ScreenCount() const { return static_cast<int>(screens_.size()); }
  PaneContainer* Screen(int index) const;
  const std::vector<PaneContainer*>& screens() const { return screens_; }

  // Locked: the toolbar goes, and the status line shows only while a link has failed or a
  // message shows. Saves the flag in the profile.
  void SetLocked(bool locked);
  void SetPrimaryColorSet(bool primary);
  void PassAlert(const std::string& text);

  // ---- Commands (toolbar and screen menu) ----
  void OnChooseScreenClicked();
  void PreviousScreen();
  void NextScreen();
  void OnScreenMenuClicked();
  void OnSourcesClicked();
  void OnColorSetClicked();
  void OnLockClicked();
  void NewScreen();
  void EditScreen();
  void DeleteScreen();

  // ---- Message handlers ----
  void OnOrientationPreview(const std::string& option);
  void OnScreenEdited(const ScreenEditedResult& result);
  void OnSourcesSaved();
  // Sends the orientation message named by `option` (the decimal text of an orientation option).
  void SendOrientation(const std::string& option);

  // ---- DisplayHost (the data sources' notifications) ----
  void BroadcastToScreens(DataSource& source) override;
  void Pulse(DataSource& source) override;
  void DeliverValue(const std::string& name, const std::string& text, double value) override;
  void PassNotice(const std::string& text) override;
  std::string clientTag() const override { return clientTag_; }

  // ---- ScreenHost ----
  std::unique_ptr<DisplayElement> CreateDisplayElement(int code, pugi::xml_node settings,
                                                       PaneContainer& container) override;
  std::unique_ptr<PaneContainer> CreatePaneContainer(int kind, pugi::xml_node section) override;
  MessageHub& hub() override { return *services_.hub; }
  bool locked() const override { return locked_; }
  bool primaryColorSet() const override { return primaryColorSet_; }
  void OnUnlockClicked() override;
  void ShowMessage(const std::string& text) override;
  const std::string& lastMessage() const override { return lastMessage_; }
  void ShowAlert(const std::string& title, const std::string& message,
                 const std::string& button) override;
  Profile* currentProfile() const override;
  void OpenElementSettings(DisplayElement& element) override;
  void OpenCommandPage(DisplayElement& element) override;

  // ---- State, for the head and for tests ----
  ProfileManager& profileManager() const { return *profileManager_; }
  PageOpener& pageOpener() const { return *opener_; }
  Profile& profile() const;
  const PlatformServices& services() const { return services_; }
  bool running() const { return running_; }
  int currentScreen() const { return currentScreen_; }
  StatusLine& statusLine() const { return *statusLine_; }
  QWidget& screenStack() const { return *screenStack_; }
  QAction& colorSetItem() const { return *colorSetItem_; }
  // Whether the watchdog timer runs (there is never more than one).
  bool TimerActive() const { return timer_.IsActive(); }

 private:
  void BuildLayout();
  void Subscribe();
  static std::string MakeClientTag();
  // The one screen the user sees, or null.
  PaneContainer* ShownScreen() const;
  std::size_t ScreenPosition(const PaneContainer& screen) const;
  // Puts the focus on the element a page is opened for, so that it comes back there when the
  // page closes.
  static void FocusElement(DisplayElement& element);
  // Builds a screen from a section of the profile; an unreadable section is reported and skipped.
  void BuildScreen(pugi::xml_node section);
  // Tells assistive tools of the focused element's changed value, unless one was told less than
  // AnnouncementTicks ticks ago.
  void AnnounceFocusedValue();

  PlatformServices services_;
  // Every command and handler runs through it: what escapes one (a profile that cannot be
  // written) is shown in an error alert instead of ending the event loop.
  GuardedHandler guard_;
  // The screens in order. Owned by their Qt parent, screenStack_: a screen is handed over as a
  // unique_ptr and placed there by AddScreen; RemoveScreen and ClearScreens delete it.
  std::vector<PaneContainer*> screens_;
  ValueListRoute valueListRoute_;
  std::string clientTag_;
  std::string lastMessage_;
  PlatformUiDispatcher dispatcher_;
  std::unique_ptr<ProfileManager> profileManager_;
  // Its pages hold the profile's sources and screens while open, so it goes before the manager.
  std::unique_ptr<PageOpener> opener_;
  // Widgets of the layout, owned by their Qt parents (the page, the toolbar, the screen stack).
  QAction* colorSetItem_ = nullptr;
  QWidget* screenStack_ = nullptr;
  QVBoxLayout* stackLayout_ = nullptr;
  // The status line's state; its label belongs to screenStack_.
  std::unique_ptr<StatusLine> statusLine_;
  bool locked_ = false;
  int currentScreen_ = 0;
  bool running_ = false;
  bool primaryColorSet_ = true;
  Subscription timer_;
  // Ticks still to pass before the next value may be told.
  int quietTicks_ = 0;
  std::vector<Subscription> subscriptions_;
  // Cleared when the page goes; work posted to the dispatch checks it first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
