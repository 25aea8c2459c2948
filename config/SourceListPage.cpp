/*
 * Lists the current profile's sources and lets the user add, edit, remove, start and stop them,
 * change the profile's name and auto start, and switch, create, copy or delete profiles.
 * LoadProfile fills the page and sets open_, which the button and toolbar handlers test first;
 * Close clears it. Added and removed sources gather in sources_ and reach the profile through
 * WriteSettings on Save, while Cancel restores what opened_ remembers. The editor page reports
 * back through a hub message, and a timer steps the links and redraws changed rows. Dialog answers
 * come later, so their callbacks check again before they act.
 */
#include "config/SourceListPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

#include "config/ConfigMessages.h"
#include "config/ConfigTexts.h"
#include "config/SourceEditorPage.h"
#include "config/SourceRef.h"
#include "config/SourceRow.h"
#include "display/DisplayTexts.h"
#include "display/EntryChecks.h"
#include "display/GuardedHandler.h"
#include "display/HubMessages.h"
#include "display/WhileAlive.h"
#include "link/LinkState.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "link/ProfileName.h"
#include "link/ProtocolSource.h"
#include "link/XmlName.h"
#include "platform/accessibility/Notice.h"
#include "platform/controls/PageScrollArea.h"
#include "platform/drawing/Color.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Dialogs.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"
#include "platform/services/UiTimer.h"

namespace {

QString ToQ(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(ToQ(text), parent);
  label->setAccessibleName(ToQ(text));
  return label;
}

}  // namespace

// Only builds the widgets and subscribes; LoadProfile has to run before a profile shows.
// `loadProfile` must hold a callable, as ShowProfile calls it unchecked.
SourceListPage::SourceListPage(ProfileManager& profiles, std::function<void(Profile&)> loadProfile,
                               PlatformServices services, QWidget* parent)
    : Page(parent), profiles_(profiles), loadProfile_(std::move(loadProfile)), services_(services) {
  BuildLayout();
  // Only the editor's messages: a panel's would list a new source before its editor is saved.
  sourceChanged_ =
      services_.hub->Subscribe(SourceChangedMessage<SourceEditorPage>,
                               [this](SourceEditorPage& editor, DataSource* const& source) {
                                 Guarded([&] { OnSourceChanged(editor, source); });
                               });
}

SourceListPage::~SourceListPage() {
  *alive_ = false;
  // The tick and the message handler capture this, so both end before the sources are stopped and
  // the members are destroyed.
  timer_.End();
  sourceChanged_.End();
  sources_.StopAll();
}

// ---- Layout ----

void SourceListPage::BuildLayout() {
  SetTitle(SourceListTitle);
  setObjectName("sourceListPage");
  notice_ = new Notice(*this);
  SetCancelControl(*AddToolbarItem(CancelItemObjectName, CancelButtonText,
                                   ToolbarItemOrder::Primary,
                                   [this] { Guarded([this] { OnCancelClicked(); }); }));
  saveItem_ = AddToolbarItem(SaveItemObjectName, ConfirmButtonText, ToolbarItemOrder::Primary,
                             [this] { Guarded([this] { OnSaveClicked(); }); });
  SetConfirmControl(*saveItem_);
  AddToolbarItem(SwitchProfileItemObjectName, SwitchProfileText, ToolbarItemOrder::Secondary,
                 [this] { Guarded([this] { OnSwitchProfileClicked(); }); });
  AddToolbarItem(NewProfileItemObjectName, NewProfileText, ToolbarItemOrder::Secondary,
                 [this] { Guarded([this] { OnNewProfileClicked(); }); });
  AddToolbarItem(CopyProfileItemObjectName, CopyProfileText, ToolbarItemOrder::Secondary,
                 [this] { Guarded([this] { OnCopyProfileClicked(); }); });
  AddToolbarItem(DeleteProfileItemObjectName, DeleteProfileText, ToolbarItemOrder::Secondary,
                 [this] { Guarded([this] { OnDeleteProfileClicked(); }); });

  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new PageScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  pageLayout->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  auto* stack = new QVBoxLayout(content);
  stack->setContentsMargins(10, 10, 10, 10);

  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(0, 5, 0, 5);
  nameRow->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  nameRow->addWidget(Caption(ProfileNameCaption, content));
  nameEntry_ = new QLineEdit(content);
  nameEntry_->setObjectName("nameEntry");
  nameEntry_->setAccessibleName(ToQ(ProfileNameCaption));
  nameEntry_->setFixedWidth(200);
  nameRow->addWidget(nameEntry_);
  stack->addLayout(nameRow);

  auto* autoStartRow = new QHBoxLayout;
  autoStartRow->setContentsMargins(0, 5, 0, 5);
  autoStartRow->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  autoStartRow->addWidget(Caption(AutoStartCaption, content));
  autoStartSwitch_ = new QCheckBox(content);
  autoStartSwitch_->setObjectName("autoStartSwitch");
  autoStartSwitch_->setAccessibleName(ToQ(AutoStartCaption));
  connect(autoStartSwitch_, &QCheckBox::toggled, this, [this](bool on) { autoStart_ = on; });
  autoStartRow->addWidget(autoStartSwitch_);
  stack->addLayout(autoStartRow);

  auto* sourceButtons = new QHBoxLayout;
  sourceButtons->setContentsMargins(0, 20, 0, 0);
  sourceButtons->setAlignment(Qt::AlignLeft);
  sourceButtons->addWidget(
      AddButton(AddSourceText, "addButton", &SourceListPage::OnAddSourceClicked));
  sourceButtons->addWidget(
      AddButton(EditSourceText, "editButton", &SourceListPage::OnEditSourceClicked));
  sourceButtons->addWidget(
      AddButton(RemoveSourceText, "removeButton", &SourceListPage::OnRemoveSourceClicked));
  stack->addLayout(sourceButtons);

  sourceList_ = new ListView<ProtocolSource*>(content);
  sourceList_->setObjectName("sourceList");
  sourceList_->setAccessibleName(ToQ(SourceListTitle));
  sourceList_->setMinimumHeight(100);
  WidgetColors::SetBackgroundColor(*sourceList_, Color::FromHex(SourceListBackgroundColorText));
  sourceList_->SetHeader(BuildHeader());
  sourceList_->SetRowTemplate(
      [](ProtocolSource* const& source) -> QWidget* { return new SourceRow(*source); });
  stack->addWidget(sourceList_, 1);

  auto* runButtons = new QHBoxLayout;
  runButtons->setContentsMargins(0, 20, 0, 0);
  runButtons->setAlignment(Qt::AlignLeft);
  runButtons->addWidget(
      AddButton(StartSourceText, "startButton", &SourceListPage::OnStartSourceClicked));
  runButtons->addWidget(
      AddButton(StopSourceText, "stopButton", &SourceListPage::OnStopSourceClicked));
  stack->addLayout(runButtons);
}

QWidget* SourceListPage::BuildHeader() {
  auto* header = new QWidget;
  header->setObjectName("sourceListHeader");
  header->setFixedHeight(SourceRow::RowHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const char* captions[3] = {SourceNameCaption, SourcePortColumnCaption, SourceStateColumnCaption};
  // Height and the first two widths come from SourceRow, so the captions stand above the row's
  // columns; the third column, i = 2, has no fixed width and takes the rest through stretch 1.
  for (int i = 0; i < 3; ++i) {
    QLabel* label = Caption(captions[i], header);
    label->setAlignment(Qt::AlignCenter);
    WidgetColors::SetBackgroundColor(*label, Color::FromHex(SourceListHeaderColorText));
    WidgetColors::SetTextColor(*label, Color::FromHex(SourceListTextColorText));
    if (i < 2) label->setFixedWidth(SourceRow::ColumnWidths[static_cast<std::size_t>(i)]);
    row->addWidget(label, i == 2 ? 1 : 0);
  }
  return header;
}

QPushButton* SourceListPage::AddButton(const char* text, const char* name,
                                       void (SourceListPage::*handler)()) {
  auto* button = new QPushButton(ToQ(text));
  button->setObjectName(name);
  button->setAccessibleName(ToQ(text));
  button->setFixedWidth(100);
  // Both captures are by value: the click comes after this call has returned, when the parameter
  // is gone.
  OnClicked(*button, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
  return button;
}

// Callers pass lambdas that capture locals by reference, as WithSelection does, so the body has to
// run before this returns; queueing it would leave those references dangling.
void SourceListPage::Guarded(const std::function<void()>& body) {
  GuardedHandler(*services_.dialogs).Run(body);
}

// ---- Opening, the list and the timer ----

void SourceListPage::LoadProfile() {
  profile_ = &profiles_.Current();
  autoStart_ = profile_->AutoStart();
  autoStartSwitch_->setChecked(autoStart_);
  nameEntry_->setText(ToQ(profile_->Name()));
  StopAllAndClear();
  sources_.Fill(*profile_);
  // Remembered right after Fill and before the user can act, as this is the state Cancel goes back
  // to.
  opened_.Remember(sources_.Items());
  ShowSources();
  sourceList_->ClearSelection();
  // An empty list stays without a selection; WithSelection then answers with its alert.
  if (sources_.Count() > 0) sourceList_->SetSelectedIndex(0);
  open_ = true;
  saveItem_->setEnabled(true);
  // A profile switch loads again without a Close, so the timer may be running already; a second
  // one is not started.
  if (!timer_.IsActive()) {
    timer_ = services_.timer->Start(std::chrono::milliseconds(SourcePageTimerMs),
                                    [this] { return OnTimerTick(); });
  }
}

void SourceListPage::StopAllAndClear() {
  // Stopping comes first because Clear empties the collection StopAll works on. ShowSources then
  // empties the visible list, so that no row keeps pointing to a source that was dropped.
  sources_.StopAll();
  sources_.Clear();
  ShowSources();
}

// The view works on raw pointers from sources_, so this has to be called after sources are added,
// removed or cleared.
void SourceListPage::ShowSources() {
  sourceList_->SetItems(sources_.Items());
}

void SourceListPage::RebuildRow(const DataSource& source) {
  RefreshRow(sources_.IndexOf(source));
}

void SourceListPage::RefreshRow(int index) {
  const auto* old = dynamic_cast<const SourceRow*>(sourceList_->RowWidget(index));
  // Copied before the refresh, which may replace the row widget; from then on `old` is only
  // compared with null. Column 2 holds the state, so a row that changed only its port is redrawn
  // without being announced.
  const std::string oldState = old != nullptr ? old->Text(2) : std::string();
  sourceList_->RefreshRow(index);
  const auto* row = dynamic_cast<const SourceRow*>(sourceList_->RowWidget(index));
  if (row == nullptr || old == nullptr || row->Text(2) == oldState) return;
  // Started, stopped or failed while the focus is on a button, or the link changed by itself;
  // not while the editor covers the page, whose panel tells the state itself.
  const bool heardOnRow = sourceList_->hasFocus() && sourceList_->SelectedIndex() == index;
  const bool shown = services_.navigation != nullptr && services_.navigation->TopPage() == this;
  if (shown && !heardOnRow) notice_->Tell(row->accessibleName());
}

bool SourceListPage::OnTimerTick() {
  // Row i shows items[i], since ShowSources passes the same items in the same order. Nothing in
  // the loop may add or remove a source, or the index would point at another row.
  const std::vector<ProtocolSource*>& items = sources_.Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    ProtocolSource* source = items[i];
    try {
      source->RetryStep();
    } catch (const std::exception&) {
      // A failed query send is the link's business; the state below still shows.
    }
    // A port comes back without a change of state when the editor's Cancel restarts a source.
    const auto* row = dynamic_cast<const SourceRow*>(sourceList_->RowWidget(static_cast<int>(i)));
    const bool portMoved = row != nullptr && !row->ShowsPortOf(*source);
    // TakeStateChange stands on the left so that it is called on each tick; behind portMoved the
    // short circuit would skip it and leave the change for a later tick.
    if (source->TakeStateChange() || portMoved) RefreshRow(static_cast<int>(i));
  }
  return true;
}

// Tells three cases apart: a source already listed gets its row redrawn; one the editor has just
// made moves into sources_ with its ownership; one that belongs to the profile but is not listed
// is appended. Other sources, and messages that arrive while the page is closed, are ignored.
void SourceListPage::OnSourceChanged(SourceEditorPage& editor, DataSource* source) {
  if (!open_ || source == nullptr) return;
  if (sources_.Contains(*source)) {
    RebuildRow(*source);
    return;
  }
  // Has to be taken while the message is handled, as the editor closes itself right after sending.
  // An editor opened on an existing source returns null, which leads to the second branch.
  std::unique_ptr<ProtocolSource> made = editor.ReleaseNewSource();
  if (made && made.get() == source) {
    made->Start();
    sources_.AppendOwned(std::move(made));
  } else {
    // Not this page's to take: a source of the profile is listed again, anything else ignored.
    ProtocolSource* own = profile_ ? profile_->FindSource(source->Id()) : nullptr;
    if (own == nullptr || own != source) return;
    own->Start();
    sources_.Append(*own);
  }
  ShowSources();
}

ProtocolSource* SourceListPage::SelectedSource() const {
  std::optional<ProtocolSource*> selected = sourceList_->SelectedItem();
  return selected ? *selected : nullptr;
}

// Runs `action` on the selected source, or shows an alert when none is selected. An action that
// waits for an answer, as the remove question does, keeps a SourceRef and not the plain reference.
template <class F>
void SourceListPage::WithSelection(F&& action) {
  ProtocolSource* selected = SelectedSource();
  if (selected == nullptr) {
    services_.dialogs->ShowAlert(NoSelectionTitle, NoSelectionText, AlertButtonText);
    return;
  }
  Guarded([&] { action(*selected); });
}

// ---- Source actions ----

void SourceListPage::OnAddSourceClicked() {
  if (!open_) return;
  services_.dialogs->ShowConfirmation(ConfirmTitleText, AddSourceQuestion, AcceptButtonText,
                                      RejectButtonText, WhileAlive(alive_, [this](bool accepted) {
                                        // Tested again because the question may be answered after
                                        // the page has closed; WhileAlive covers a page that was
                                        // destroyed meanwhile.
                                        if (accepted && open_)
                                          Guarded([this] { PushEditor(nullptr); });
                                      }));
}

void SourceListPage::OnEditSourceClicked() {
  if (!open_) return;
  WithSelection([this](ProtocolSource& source) { PushEditor(&source); });
}

// Null stands for a new source, which the editor then makes itself. It gets the list as it stands
// on the page, so names and ports are checked against unsaved additions too and not against
// removed sources. Does nothing without navigation.
void SourceListPage::PushEditor(ProtocolSource* source) {
  if (profile_ == nullptr || services_.navigation == nullptr) return;
  services_.navigation->PushModal(
      std::make_unique<SourceEditorPage>(source, *profile_, sources_.Items(), services_));
}

void SourceListPage::OnRemoveSourceClicked() {
  if (!open_) return;
  WithSelection([this](ProtocolSource& source) {
    // The source named in the question is the one removed, whatever the list shows by then.
    const std::string question = RemoveSourcePrefix + source.Name() + DeleteQuestionSuffix;
    services_.dialogs->ShowConfirmation(
        ConfirmTitleText, question, AcceptButtonText, RejectButtonText,
        WhileAlive(alive_, [this, named = SourceRef<ProtocolSource>(&source)](bool accepted) {
          // While the question was open the source may have been destroyed, which makes the
          // SourceRef null, or taken off the list, which Contains finds; either way there is
          // nothing left to remove.
          ProtocolSource* still = named.get();
          if (!accepted || still == nullptr || !sources_.Contains(*still)) return;
          // Stopped while it is still listed: sources_ may own it, and then it cannot be counted
          // on after Remove.
          still->Stop();
          sources_.Remove(*still);
          ShowSources();
        }));
  });
}

void SourceListPage::OnStartSourceClicked() {
  if (!open_) return;
  WithSelection([this](ProtocolSource& source) {
    // Written to the source itself, not to a page copy; Cancel undoes it through opened_.Restore.
    source.SetEnabled(true);
    // Online, or Failed when its port cannot be bound.
    source.Start();
    RebuildRow(source);
  });
}

void SourceListPage::OnStopSourceClicked() {
  if (!open_) return;
  WithSelection([this](ProtocolSource& source) {
    source.SetEnabled(false);
    source.Stop();
    // Set after Stop, so that the row reads Off whatever state stopping leaves behind.
    source.SetState(LinkState::Off);
    RebuildRow(source);
  });
}

// ---- Save and Cancel ----

std::string SourceListPage::FirstFailedSaveCheck() const {
  // Returns the first message that applies, or an empty text when the page may be saved.
  // OnSaveClicked compares the result with the two name messages to choose its title, so those
  // texts have to stay distinct from the source message.
  const std::string name = nameEntry_->text().toStdString();
  if (IsBlankProfileName(name)) return NameBlankText;
  for (const auto& other : profiles_.profiles()) {
    // The profile's own entry is skipped by address, so an unchanged name passes. The comparison
    // is exact: names that differ only in case count as different.
    if (other.get() != profile_ && other->Name() == name) return NameTakenText;
  }
  // Every listed name becomes an element of the profile file: one that cannot would fail the
  // write after the profile's list had changed.
  for (const ProtocolSource* source : sources_.Items()) {
    if (!IsValidXmlName(source->Name())) return ListedNameInvalidText + source->Name();
  }
  return {};
}

// The old values are read first; when a step throws, name, auto start and source elements are put
// back where possible and the error goes on to OnSaveClicked.
void SourceListPage::WriteSettings() {
  Profile& profile = *profile_;
  const bool previousAutoStart = profile.AutoStart();
  const std::string previousName = profile.Name();
  const std::string name = nameEntry_->text().toStdString();
  try {
    // The settings are written inside Commit, so that an exception from SetName or Save passes
    // through it and it can put the sources back before the handler below runs.
    sources_.Commit(profile, [&] {
      profile.SetAutoStart(autoStart_);
      profile.SetName(name);
      profile.Save();
    });
  } catch (...) {
    // The sources are back in place; the settings go back as far as the files allow.
    try {
      // Each step back has its own try, so that a name that cannot be restored, for instance, does
      // not keep auto start from being restored.
      if (profile.Name() != previousName) profile.SetName(previousName);
    } catch (const std::exception&) {
    }
    try {
      if (profile.AutoStart() != previousAutoStart) profile.SetAutoStart(previousAutoStart);
    } catch (const std::exception&) {
    }
    try {
      profile.RewriteSourceElements();
    } catch (const std::exception&) {
    }
    // Rethrows the error of the save itself; those of the steps back were handled in their own
    // blocks.
    throw;
  }
}

void SourceListPage::OnSaveClicked() {
  if (!open_ || profile_ == nullptr) return;
  if (const std::string refusal = EntryChecks::Text(*nameEntry_); !refusal.empty()) {
    services_.dialogs->ShowAlert(EntryRefusedTitle, refusal, AlertButtonText);
    return;
  }
  if (const std::string failed = FirstFailedSaveCheck(); !failed.empty()) {
    const bool nameRefused = failed == NameTakenText || failed == NameBlankText;
    const char* title = nameRefused ? NameTakenTitle : SourceNameInvalidTitle;
    services_.dialogs->ShowAlert(title, failed, AlertButtonText);
    return;
  }
  // Caught here and not left to Guarded, so that the alert has the save title and Close is
  // skipped: the page stays open with its entries.
  try {
    WriteSettings();
  } catch (const std::exception& error) {
    // Nothing of the page was kept: Cancel still keeps its promise.
    services_.dialogs->ShowAlert(SaveFailedTitle, error.what(), ConfirmButtonText);
    return;
  }
  Close(SourcesSavedMessage);
}

void SourceListPage::OnCancelClicked() {
  if (!open_) return;
  // Whatever the editor or the start and stop actions did to the profile's sources is undone;
  // the display runs them again as they were, and nothing is written.
  opened_.Restore();
  // Restore has to come before this, as Close clears opened_.
  Close(SourcesCancelledMessage);
}

// The order matters: open_ goes first, so actions arriving from here on return at once; the timer
// ends before the sources it steps are dropped; the sources are stopped before the message, so
// they hold no ports when the display runs its own. The pop comes last, as it may destroy the
// page.
void SourceListPage::Close(const HubMessage<Page>& message) {
  open_ = false;
  saveItem_->setEnabled(false);
  timer_.End();
  StopAllAndClear();
  opened_.Clear();
  services_.hub->Send(message, *this);
  PopSelf();
}

void SourceListPage::PopSelf() {
  if (services_.navigation != nullptr) CloseModal(*services_.navigation);
}

// ---- Profile actions ----

bool SourceListPage::IsListedProfile(const Profile* profile) const {
  // Compares addresses only and never looks into `profile`, so it can be asked about a pointer
  // whose profile may have been deleted.
  const auto& all = profiles_.profiles();
  return std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.get() == profile; });
}

void SourceListPage::ChooseProfile(const std::string& title,
                                   std::function<void(Profile& chosen)> chosen) {
  // The two lists run in parallel: the sheet's index into `names` picks the same place in
  // `listed`, even if the manager's profiles change while the sheet is open.
  std::vector<std::string> names;
  std::vector<Profile*> listed;
  for (const auto& p : profiles_.profiles()) {
    names.push_back(p->Name());
    listed.push_back(p.get());
  }
  services_.dialogs->ShowChoiceSheet(
      title, CancelButtonText, names,
      WhileAlive(alive_, [this, listed = std::move(listed), chosen = std::move(chosen)](int index) {
        // With three profiles 0 to 2 are taken; a negative index or one past the end does nothing,
        // and neither does an answer after the page has closed.
        if (index < 0 || index >= static_cast<int>(listed.size()) || !open_) return;
        Profile* profile = listed[static_cast<std::size_t>(index)];
        if (IsListedProfile(profile)) chosen(*profile);
      }));
}

void SourceListPage::ShowProfile(Profile& next) {
  // Runs before LoadProfile, which shows whatever profile the manager calls current by then.
  loadProfile_(next);
  LoadProfile();
  const int count = sources_.Count();
  std::string told = std::string(ProfileNameCaption) + " " + profile_->Name() +
                     SourceRowPartSeparator + std::to_string(count) +
                     (count == 1 ? OneSourceText : SourcesCountText);
  // Each action's outcome is news, even the profile that was shown before it.
  notice_->Forget();
  notice_->Tell(ToQ(told));
}

void SourceListPage::ShowFailedProfileAction(const std::string& error) {
  services_.dialogs->ShowAlert(ProfileFailedTitle, error, ConfirmButtonText);
  // The list was emptied before the attempt: shown again, a following Save keeps the sources.
  LoadProfile();
}

void SourceListPage::OnSwitchProfileClicked() {
  if (!open_) return;
  ProfileManager& manager = profiles_;
  if (manager.profiles().size() < 2) {
    services_.dialogs->ShowAlert(NoOtherProfileTitle, NoOtherProfileText, AlertButtonText);
    return;
  }
  ChooseProfile(SwitchSheetTitle, [this](Profile& profile) {
    services_.dialogs->ShowConfirmation(
        ProfileChangeTitle, SwitchProfileQuestion, AcceptButtonText, RejectButtonText,
        WhileAlive(alive_, [this, chosen = &profile](bool accepted) {
          // Two dialogs lie between the click and this line, so page and profile are checked once
          // more before `chosen` is used.
          if (!accepted || !open_ || !IsListedProfile(chosen)) return;
          Guarded([&] {
            // The old profile's sources are stopped before the next one is loaded, so that they do
            // not hold ports it needs.
            StopAllAndClear();
            ShowProfile(*chosen);
          });
        }));
  });
}

void SourceListPage::OnNewProfileClicked() {
  if (!open_) return;
  services_.dialogs->ShowConfirmation(ProfileChangeTitle, NewProfileQuestion, AcceptButtonText,
                                      RejectButtonText, WhileAlive(alive_, [this](bool accepted) {
                                        if (!accepted || !open_) return;
                                        Guarded([this] {
                                          StopAllAndClear();
                                          std::string error;
                                          Profile* made = profiles_.AddNew(error);
                                          // Null means no profile was made and `error` goes to the
                                          // alert; the list is already empty by then, so
                                          // ShowFailedProfileAction fills it again.
                                          if (made == nullptr) {
                                            ShowFailedProfileAction(error);
                                            return;
                                          }
                                          ShowProfile(*made);
                                        });
                                      }));
}

void SourceListPage::OnCopyProfileClicked() {
  if (!open_ || profile_ == nullptr) return;
  if (IsBlankProfileName(profile_->Name())) {
    services_.dialogs->ShowAlert(NameTakenTitle, CopyNamelessText, AlertButtonText);
    return;
  }
  services_.dialogs->ShowConfirmation(ProfileChangeTitle, CopyProfileQuestion, AcceptButtonText,
                                      RejectButtonText, WhileAlive(alive_, [this](bool accepted) {
                                        if (!accepted || !open_ || profile_ == nullptr) return;
                                        Guarded([this] {
                                          StopAllAndClear();
                                          std::string error;
                                          // The copy gets the auto start choice as it stands on
                                          // the page, saved or not; a name typed in the entry is
                                          // not passed on.
                                          Profile* copy =
                                              profiles_.AddCopy(*profile_, autoStart_, error);
                                          if (copy == nullptr) {
                                            ShowFailedProfileAction(error);
                                            return;
                                          }
                                          ShowProfile(*copy);
                                        });
                                      }));
}

void SourceListPage::OnDeleteProfileClicked() {
  if (!open_) return;
  ProfileManager& manager = profiles_;
  if (manager.profiles().size() < 2) {
    services_.dialogs->ShowAlert(DeleteRefusalTitle, NoOtherProfileText, AlertButtonText);
    return;
  }
  ChooseProfile(DeleteSheetTitle, [this](Profile& profile) {
    Profile* chosen = &profile;
    // The sheet offers the current profile as well, so choosing it is refused here with its own
    // text.
    if (chosen == &profiles_.Current()) {
      services_.dialogs->ShowAlert(DeleteRefusalTitle, CurrentProfileText, AlertButtonText);
      return;
    }
    const std::string question = DeleteProfilePrefix + chosen->Name() + DeleteQuestionSuffix;
    services_.dialogs->ShowConfirmation(
        ConfirmTitleText, question, AcceptButtonText, RejectButtonText,
        WhileAlive(alive_, [this, chosen](bool accepted) {
          ProfileManager& profiles = profiles_;
          // Checked again, since the profile may have been deleted or made current while the
          // question was open. The listing test has to pass before `chosen` is dereferenced below.
          if (!accepted || !IsListedProfile(chosen) || chosen == &profiles.Current()) return;
          try {
            // A false result and an exception both end in an alert, the latter with the
            // exception's text added. The page needs no reload, because the deleted profile is not
            // the current one.
            if (!profiles.Remove(*chosen)) {
              services_.dialogs->ShowAlert(ErrorAlertTitle, DeleteFailedText, ConfirmButtonText);
            }
          } catch (const std::exception& error) {
            services_.dialogs->ShowAlert(ErrorAlertTitle,
                                         std::string(DeleteFailedText) + " " + error.what(),
                                         ConfirmButtonText);
          }
        }));
  });
}
