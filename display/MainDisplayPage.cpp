#include "display/MainDisplayPage.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>
#include <system_error>
#include <utility>

#include "display/DisplayAttributes.h"
#include "display/DisplayElement.h"
#include "display/DisplayElementFactory.h"
#include "display/DisplayTexts.h"
#include "display/ElementCommandPage.h"
#include "display/HubMessages.h"
#include "display/PaneContainer.h"
#include "display/PaneContainerFactory.h"
#include "display/ScreenEditedResult.h"
#include "display/UniformPaneContainer.h"
#include "display/WhileAlive.h"
#include "link/DataSource.h"
#include "link/IntAttribute.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "link/SettingsText.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"
#include "platform/services/UiDispatch.h"
#include "platform/services/UiTimer.h"

MainDisplayPage::MainDisplayPage(PlatformServices services, std::filesystem::path dataFolder,
                                 const PageOpenerMaker& makeOpener, QWidget* parent)
    : Page(parent),
      services_(services),
      guard_(*services.dialogs),
      dispatcher_(*services.dispatch) {
  BuildLayout();
  clientTag_ = MakeClientTag();

  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  // The sources read clientTag() through this host while the profile builds them.
  profileManager_ =
      std::make_unique<ProfileManager>(std::move(dataFolder), LinkServices{this, &dispatcher_});
  if (!profileManager_->loadError().empty()) {
    ShowAlert(ErrorAlertTitle, profileManager_->loadError(), AcknowledgeButtonText);
  }
  opener_ = makeOpener(*this);
  LoadProfile(profileManager_->Current());
  guard_.Run([this] { Run(profile().AutoStart()); });
  Subscribe();
}

MainDisplayPage::~MainDisplayPage() {
  *alive_ = false;
  timer_.End();
  subscriptions_.clear();
  // The source list holds the profile's sources; the editor's working copy refers to this page
  // and the edited screen.
  opener_.reset();
  // Screens hold nodes of the profile's document and pointers to its sources: they go first.
  ClearScreens();
  profileManager_.reset();
}

std::filesystem::path MainDisplayPage::DefaultDataFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (folder.isEmpty()) return std::filesystem::current_path() / "QuilletData";
  return std::filesystem::path(folder.toStdString());
}

void MainDisplayPage::BuildLayout() {
  SetTitle(MainPageTitle);
  AddToolbarItem(ChooseScreenItemObjectName, ChooseScreenItemText, ToolbarItemOrder::Primary,
                 guard_.Wrap([this] { OnChooseScreenClicked(); }));
  AddToolbarItem(NextScreenItemObjectName, NextScreenItemText, ToolbarItemOrder::Primary,
                 guard_.Wrap([this] { NextScreen(); }));
  AddToolbarItem(ScreensItemObjectName, ScreensTag, ToolbarItemOrder::Secondary,
                 guard_.Wrap([this] { OnScreenMenuClicked(); }));
  AddToolbarItem(SourcesItemObjectName, SourcesItemText, ToolbarItemOrder::Secondary,
                 guard_.Wrap([this] { OnSourcesClicked(); }));
  colorSetItem_ =
      AddToolbarItem(ColorSetItemObjectName, SecondaryColorSetText, ToolbarItemOrder::Secondary,
                     guard_.Wrap([this] { OnColorSetClicked(); }));
  AddToolbarItem(LockItemObjectName, LockItemText, ToolbarItemOrder::Secondary,
                 guard_.Wrap([this] { OnLockClicked(); }));

  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->setSpacing(0);

  screenStack_ = new QWidget(this);
  screenStack_->setObjectName(ScreenStackObjectName);
  WidgetColors::SetBackgroundColor(*screenStack_, Color::FromHex(StatusStackColorText));
  stackLayout_ = new QVBoxLayout(screenStack_);
  stackLayout_->setContentsMargins(0, 0, 0, 0);
  stackLayout_->setSpacing(0);
  pageLayout->addWidget(screenStack_, 1);

  statusLine_ = std::make_unique<StatusLine>(*screenStack_);
  // At the top, also when no screen is shown to take the room below it.
  stackLayout_->addWidget(&statusLine_->label(), 0, Qt::AlignTop);
}

void MainDisplayPage::Subscribe() {
  MessageHub& hub = *services_.hub;
  subscriptions_.push_back(
      hub.Subscribe(OrientationOptionChangedMessage, [this](Page&, const std::string& option) {
        guard_.Run([this, &option] { OnOrientationPreview(option); });
      }));
  subscriptions_.push_back(
      hub.Subscribe(ScreenEditedMessage, [this](Page&, const ScreenEditedResult& result) {
        guard_.Run([this, &result] { OnScreenEdited(result); });
      }));
  subscriptions_.push_back(hub.Subscribe(
      SourcesSavedMessage, [this](Page&) { guard_.Run([this] { OnSourcesSaved(); }); }));
  subscriptions_.push_back(
      hub.Subscribe(SourcesCancelledMessage, [this](Page&) { guard_.Run([this] { Run(true); }); }));
}

std::string MainDisplayPage::MakeClientTag() {
  // Letters and digits only: the tag becomes a field of every sentence sent to an instrument.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::random_device random;
  std::uint32_t bits = random();
  std::string tag = "Q";
  for (int i = 0; i < 8; ++i) {
    tag += kDigits[bits & 0xF];
    bits >>= 4;
  }
  return tag;
}

Profile& MainDisplayPage::profile() const {
  return profileManager_->Current();
}

Profile* MainDisplayPage::currentProfile() const {
  return profileManager_ ? &profileManager_->Current() : nullptr;
}

// ---- Model and run ----

void MainDisplayPage::LoadProfile(Profile& newProfile) {
  locked_ = false;
  currentScreen_ = 0;
  lastMessage_.clear();
  statusLine_->Reset();
  primaryColorSet_ = true;
  // The screens hold nodes of the document that the load replaces: they go before it does.
  ClearScreens();
  const std::string error = profileManager_->Select(newProfile);
  // One walk over the sections: finding each by its index would cost the square of their number.
  for (pugi::xml_node section : profile().ScreenSections()) BuildScreen(section);
  UpdateTabOrder();
  if (!error.empty()) ShowAlert(ErrorAlertTitle, error, AcknowledgeButtonText);
}

void MainDisplayPage::BuildScreen(pugi::xml_node section) {
  // A kind that cannot be read is arranged as uniform; the screen's own load reports it.
  const int kind = IntAttribute::Read(section, KindAttribute).Or(0);
  try {
    std::unique_ptr<PaneContainer> screen = CreatePaneContainer(kind, section);
    screen->hide();
    AddScreen(std::move(screen));
  } catch (const std::exception& error) {
    ShowAlert(ErrorAlertTitle, std::string(ScreenLoadErrorText) + error.what(),
              AcknowledgeButtonText);
  }
}

void MainDisplayPage::Run(bool autoStart) {
  StopSources();
  Profile& current = profile();
  currentScreen_ = current.CurrentScreen();
  try {
    for (auto& source : current.Sources()) source->Start();
  } catch (const std::exception& error) {
    services_.dialogs->ShowAlert(ErrorAlertTitle, error.what(), ConfirmButtonText);
  }
  if (autoStart) {
    SetLocked(current.Locked());
    ShowScreen(currentScreen_);
    running_ = true;
    // Replacing the handle ends the previous timer: one watchdog step per period, never two.
    timer_ = services_.timer->Start(std::chrono::milliseconds(TimerPeriodMs),
                                    [this] { return OnTimerTick(); });
  } else {
    running_ = false;
    timer_.End();
    opener_->OpenSourceList();
  }
}

namespace {

// How much a link state weighs in the status line's verdict: it reports the heaviest.
int Weight(LinkState state) {
  switch (state) {
    case LinkState::Off:
      return 0;
    case LinkState::Online:
      return 1;
    case LinkState::DeviceError:
      return 2;
    case LinkState::Failed:
      return 3;
  }
  return 0;
}

}  // namespace

bool MainDisplayPage::OnTimerTick() {
  LinkState verdict = LinkState::Off;
  for (auto& source : profile().Sources()) {
    // A step that throws counts as a failed link.
    LinkState state = LinkState::Failed;
    try {
      if (source->RetryStep()) state = source->state();
    } catch (const std::exception&) {
    }
    if (Weight(state) > Weight(verdict)) verdict = state;
  }
  const bool anyFailed = verdict == LinkState::Failed;
  const bool wasFailed = statusLine_->linkFailed();
  statusLine_->ShowLinkState(verdict);
  // A locked display shows a failed link too: the line comes with the failure and goes with the
  // recovery unless a message (the last one given was not empty) still holds it.
  if (locked_ && anyFailed != wasFailed) {
    statusLine_->label().setVisible(anyFailed || !lastMessage_.empty());
  }
  AnnounceFocusedValue();
  return running_;
}

void MainDisplayPage::AnnounceFocusedValue() {
  if (quietTicks_ > 0) {
    --quietTicks_;
    return;
  }
  // Only an element of this page's screens; unfocused elements never tell their values.
  auto* view = qobject_cast<CanvasView*>(QApplication::focusWidget());
  if (view == nullptr || !screenStack_->isAncestorOf(view)) return;
  if (view->AnnounceDescriptionChange()) quietTicks_ = AnnouncementTicks - 1;
}

void MainDisplayPage::StopSources() {
  for (auto& source : profile().Sources()) source->Stop();
}

void MainDisplayPage::FocusElement(DisplayElement& element) {
  // The navigation keeps the focus it finds on this page when it covers it, and gives it back.
  CanvasView& view = element.canvasView();
  if (view.isVisible()) view.setFocus(Qt::OtherFocusReason);
}

void MainDisplayPage::OpenElementSettings(DisplayElement& element) {
  if (services_.navigation == nullptr) return;
  FocusElement(element);
  guard_.Run([&] { opener_->OpenElementSettings(element); });
}

void MainDisplayPage::OpenCommandPage(DisplayElement& element) {
  if (services_.navigation == nullptr) return;
  FocusElement(element);
  services_.navigation->PushModal(
      std::make_unique<ElementCommandPage>(element, services_, clientTag_));
}

// ---- The value road ----

void MainDisplayPage::Pulse(DataSource& source) {
  statusLine_->Pulse();
  valueListRoute_.Deliver(source, screens_);
}

void MainDisplayPage::BroadcastToScreens(DataSource& source) {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    try {
      screens_[i]->BindSource(source);
    } catch (const std::exception&) {
    }
  }
}

void MainDisplayPage::DeliverValue(const std::string& name, const std::string& text, double value) {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    try {
      screens_[i]->DeliverValue(name, text, value);
    } catch (const std::exception&) {
    }
  }
}

void MainDisplayPage::PassNotice(const std::string& text) {
  for (auto& screen : screens_) screen->PassNotice(text, DefaultTextColor.ToHex());
}

void MainDisplayPage::PassAlert(const std::string& text) {
  for (auto& screen : screens_) screen->PassNotice(text, AlertColor.ToHex());
}

// ---- Screens ----

void MainDisplayPage::ShowScreen(int index) {
  try {
    for (std::size_t j = 0; j < screens_.size(); ++j) {
      PaneContainer& screen = *screens_[j];
      if (static_cast<int>(j) == index) {
        screen.show();
        // Told when the user changes the shown screen on the running display; a display that
        // starts tells its focus.
        statusLine_->SetTitle(
            screen.name() + StatusNameSeparator + profile().Name() + StatusSuffixText, running_);
        screen.Refresh();
        SendOrientation(std::to_string(screen.orientation()));
      } else {
        screen.hide();
        screen.ReleaseCanvases();
      }
    }
    currentScreen_ = index;
    profile().SetCurrentScreen(index);
  } catch (const std::exception&) {
    // Showing is best effort: what was done before the failure stays.
  }
}

PaneContainer& MainDisplayPage::AddScreen(std::unique_ptr<PaneContainer> screen) {
  // From here on the screen stack, its Qt parent, owns the screen.
  PaneContainer* added = screen.release();
  stackLayout_->addWidget(added, 1);
  screens_.push_back(added);
  return *added;
}

std::size_t MainDisplayPage::ScreenPosition(const PaneContainer& screen) const {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    if (screens_[i] == &screen) return i;
  }
  return screens_.size();
}

void MainDisplayPage::RemoveScreen(PaneContainer& screen) {
  const std::size_t position = ScreenPosition(screen);
  if (position == screens_.size()) return;
  stackLayout_->removeWidget(&screen);
  screens_.erase(screens_.begin() + static_cast<std::ptrdiff_t>(position));
  delete &screen;
}

void MainDisplayPage::ClearScreens() {
  while (!screens_.empty()) {
    PaneContainer* screen = screens_.back();
    stackLayout_->removeWidget(screen);
    screens_.pop_back();
    delete screen;
  }
}

PaneContainer* MainDisplayPage::ReplaceScreen(PaneContainer& old,
                                              std::unique_ptr<PaneContainer> replacement) {
  if (!replacement || !replacement->detached() || ScreenPosition(old) == screens_.size()) {
    return nullptr;
  }
  // Both changes are made in memory and saved once. The old screen first moves onto a copy of its
  // section, so that the section can leave the document and come back unchanged should the save
  // fail.
  const pugi::xml_node oldSection = old.section();
  pugi::xml_node screens = oldSection.parent();
  const pugi::xml_node follower = oldSection.next_sibling();
  auto keep = std::make_unique<pugi::xml_document>();
  old.Place(keep->append_copy(oldSection));
  old.AdoptDocument(std::move(keep));
  screens.remove_child(oldSection);
  const pugi::xml_node placed = replacement->PlaceInto(profile().screensSection());
  try {
    profile().Save();
  } catch (...) {
    replacement.reset();
    placed.parent().remove_child(placed);
    old.Place(follower ? screens.insert_copy_before(old.section(), follower)
                       : screens.append_copy(old.section()));
    throw;
  }
  RemoveScreen(old);
  PaneContainer& added = AddScreen(std::move(replacement));
  // Made after the bar's items, its tiles would come after them in the Tab order.
  UpdateTabOrder();
  return &added;
}

int MainDisplayPage::IndexOfScreen(const std::string& name) const {
  for (std::size_t i = 0; i < screens_.size(); ++i) {
    if (screens_[i]->name() == name) return static_cast<int>(i);
  }
  return -1;
}

std::string MainDisplayPage::ScreenName(int index) const {
  const PaneContainer* screen = Screen(index);
  return screen ? screen->name() : std::string();
}

PaneContainer* MainDisplayPage::Screen(int index) const {
  if (index < 0 || index >= ScreenCount()) return nullptr;
  return screens_[static_cast<std::size_t>(index)];
}

PaneContainer* MainDisplayPage::ShownScreen() const {
  for (PaneContainer* screen : screens_) {
    if (!screen->isHidden()) return screen;
  }
  return nullptr;
}

// ---- Lock, messages and colour set ----

void MainDisplayPage::SetLocked(bool locked) {
  locked_ = locked;
  SetNavigationBarVisible(!locked);
  statusLine_->label().setVisible(!locked || statusLine_->linkFailed());
  // The page follows the flag even when the file cannot take it; the failure is reported, so a
  // run never stops halfway because of it.
  guard_.Run([this, locked] { profile().SetLocked(locked); });
}

void MainDisplayPage::ShowMessage(const std::string& text) {
  lastMessage_ = text;
  if (!text.empty()) {
    if (locked_) statusLine_->label().setVisible(true);
    // Heard while the display shows; a page on top of it is what the user attends to.
    const Page* top = services_.navigation ? services_.navigation->TopPage() : nullptr;
    statusLine_->ShowMessage(text, top == nullptr || top == this);
  } else if (locked_) {
    statusLine_->label().setVisible(statusLine_->linkFailed());
  }
}

void MainDisplayPage::SetPrimaryColorSet(bool primary) {
  primaryColorSet_ = primary;
  for (auto& screen : screens_) screen->SetPrimaryColorSet(primary);
}

void MainDisplayPage::ShowAlert(const std::string& title, const std::string& message,
                                const std::string& button) {
  services_.dialogs->ShowAlert(title, message, button);
}

// ---- Factories ----

std::unique_ptr<DisplayElement> MainDisplayPage::CreateDisplayElement(int code,
                                                                      pugi::xml_node settings,
                                                                      PaneContainer& container) {
  return DisplayElementFactory::Create(code, settings, container);
}

std::unique_ptr<PaneContainer> MainDisplayPage::CreatePaneContainer(int kind,
                                                                    pugi::xml_node section) {
  return PaneContainerFactory::Create(kind, section, *this);
}

// ---- Commands ----

void MainDisplayPage::OnChooseScreenClicked() {
  std::vector<std::string> names;
  names.reserve(screens_.size());
  for (const auto& screen : screens_) names.push_back(screen->name());
  // Answered by position, so screens named alike, or like the cancel button, are each reachable.
  // The screen is looked up again when chosen: the list may have changed under the sheet.
  services_.dialogs->ShowChoiceSheet(
      ChooseScreenTitle, CancelButtonText, names,
      WhileAlive(alive_, [this, listed = screens_](int chosen) {
        if (chosen < 0 || chosen >= static_cast<int>(listed.size())) return;
        const auto at =
            std::find(screens_.begin(), screens_.end(), listed[static_cast<std::size_t>(chosen)]);
        if (at == screens_.end()) return;
        guard_.Run([this, index = static_cast<int>(at - screens_.begin())] { ShowScreen(index); });
      }));
}

// The stored index may be anything a file holds: each step wraps before it could overflow.
void MainDisplayPage::PreviousScreen() {
  currentScreen_ = currentScreen_ <= 0 ? ScreenCount() - 1 : currentScreen_ - 1;
  ShowScreen(currentScreen_);
}

void MainDisplayPage::NextScreen() {
  currentScreen_ = currentScreen_ >= ScreenCount() - 1 ? 0 : currentScreen_ + 1;
  ShowScreen(currentScreen_);
}

void MainDisplayPage::OnScreenMenuClicked() {
  services_.dialogs->ShowActionSheet(ScreenMenuTitle, CancelButtonText, "",
                                     {NewScreenText, EditScreenText, DeleteScreenText},
                                     WhileAlive(alive_, [this](const std::string& answer) {
                                       guard_.Run([this, &answer] {
                                         if (answer == NewScreenText) {
                                           NewScreen();
                                         } else if (answer == EditScreenText) {
                                           EditScreen();
                                         } else if (answer == DeleteScreenText) {
                                           DeleteScreen();
                                         }
                                       });
                                     }));
}

void MainDisplayPage::OnSourcesClicked() {
  Run(false);
}

void MainDisplayPage::OnColorSetClicked() {
  SetPrimaryColorSet(!primaryColorSet_);
  colorSetItem_->setText(primaryColorSet_ ? SecondaryColorSetText : PrimaryColorSetText);
  // Every tile changes colour while the focus stays on the menu's button: the set now shown.
  statusLine_->label().Tell(primaryColorSet_ ? PrimaryColorSetText : SecondaryColorSetText);
}

void MainDisplayPage::OnLockClicked() {
  services_.dialogs->ShowAlert("", LockInfoText, AlertButtonText, WhileAlive(alive_, [this] {
                                 guard_.Run([this] { SetLocked(true); });
                               }));
}

void MainDisplayPage::OnUnlockClicked() {
  services_.dialogs->ShowConfirmation(ConfirmTitleText, UnlockQuestionText, AcceptButtonText,
                                      RejectButtonText, WhileAlive(alive_, [this](bool accepted) {
                                        if (accepted) guard_.Run([this] { SetLocked(false); });
                                      }));
}

void MainDisplayPage::NewScreen() {
  if (opener_->ScreenEditorOpen()) return;
  Profile& current = profile();
  const pugi::xml_node section =
      current.AddScreenSection(ScreenTag + std::to_string(current.ScreenCount()));
  // Shown behind the editor until the editor's outcome arrives.
  PaneContainer& screen = AddScreen(std::make_unique<UniformPaneContainer>(section, *this));
  UpdateTabOrder();
  opener_->OpenScreenEditor(screen, true);
}

void MainDisplayPage::EditScreen() {
  // Only the shown screen is edited, and the editor opens once even if a fault left several
  // screens visible.
  if (opener_->ScreenEditorOpen()) return;
  if (PaneContainer* shown = ShownScreen()) opener_->OpenScreenEditor(*shown, false);
}

void MainDisplayPage::DeleteScreen() {
  // The page never deletes its only screen (nor searches an empty list).
  if (ScreenCount() <= 1) {
    services_.dialogs->ShowAlert(ConfirmTitleText, LastScreenText, AcknowledgeButtonText);
    return;
  }
  services_.dialogs->ShowConfirmation(ConfirmTitleText, DeleteScreenQuestionText, AcceptButtonText,
                                      RejectButtonText, WhileAlive(alive_, [this](bool accepted) {
                                        if (!accepted) return;
                                        guard_.Run([this] {
                                          PaneContainer* shown = ShownScreen();
                                          if (shown == nullptr) {
                                            ShowScreen(ScreenCount() - 2);
                                            return;
                                          }
                                          const pugi::xml_node section = shown->section();
                                          RemoveScreen(*shown);
                                          profile().RemoveScreenSection(section);
                                          ShowScreen(ScreenCount() - 1);
                                        });
                                      }));
}

// ---- Message handlers ----

void MainDisplayPage::OnOrientationPreview(const std::string& option) {
  SendOrientation(option);
}

void MainDisplayPage::SendOrientation(const std::string& option) {
  // An option that names no orientation message reaches no handler.
  if (const HubMessage<MainDisplayPage>* message = OrientationMessage(option)) {
    services_.hub->Send(*message, *this);
  }
}

void MainDisplayPage::OnScreenEdited(const ScreenEditedResult& result) {
  switch (result.code) {
    case ScreenEditedResult::NewScreenSaved:
      ShowScreen(ScreenCount() - 1);
      profile().Save();
      break;
    case ScreenEditedResult::ScreenSaved:
      if (PaneContainer* shown = ShownScreen()) {
        // A Cancel after an orientation preview must not leave the window turned: the shown
        // screen's option is sent again.
        SendOrientation(std::to_string(shown->orientation()));
        // A Save put the shown screen last: the stored index follows it, or the next run of the
        // display would show whichever screen took its old place; shown again, it also puts its
        // new name on the status line.
        if (shown == result.screen) ShowScreen(static_cast<int>(ScreenPosition(*shown)));
      }
      profile().Save();
      break;
    case ScreenEditedResult::NewScreenAbandoned: {
      // Only a screen of this page is removed; any other pointer is the sender's fault.
      pugi::xml_node section;
      if (result.screen != nullptr && ScreenPosition(*result.screen) != screens_.size()) {
        section = result.screen->section();
        RemoveScreen(*result.screen);
      }
      if (PaneContainer* shown = ShownScreen())
        SendOrientation(std::to_string(shown->orientation()));
      if (section) profile().RemoveScreenSection(section);
      break;
    }
    default:
      break;
  }
}

void MainDisplayPage::OnSourcesSaved() {
  // A profile that cannot be written is reported, but the display runs all the same.
  guard_.Run([this] { profile().Save(); });
  Run(true);
}
