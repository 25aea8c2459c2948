#pragma once

#include <functional>
#include <memory>
#include <string>

#include "config/SourceSnapshot.h"
#include "config/WorkingSourceList.h"
#include "display/HubMessages.h"
#include "platform/controls/ListView.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Subscription.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class DataSource;
class Notice;
class Profile;
class ProfileManager;
class ProtocolSource;
class SourceEditorPage;

// The modal page on which the user configures the current profile: its name, its auto-start flag
// and its list of sources with their live link state; from it sources are added, edited,
// removed, started and stopped, and profiles switched, created, copied and deleted.
//
// Made once by the head's page wiring and reused: LoadProfile opens it, Save or Cancel closes it,
// and both stop the listed sources and empty the list; Save sends SourcesSavedMessage (the profile
// is saved), Cancel SourcesCancelledMessage (nothing is written). The list is a working list
// (WorkingSourceList): which sources the profile holds changes only on Save. What is done to a
// source itself acts on it at once, and Cancel puts the profile's sources back as they were at
// the opening (SourceSnapshot). Its 500 ms watchdog timer runs while it is open.
class SourceListPage : public Page {
  Q_OBJECT

 public:
  // `profiles` (the display's profile manager) and `services` must outlive the page; `loadProfile`
  // has the display load and show a profile (after a switch, a new profile or a copy).
  SourceListPage(ProfileManager& profiles, std::function<void(Profile&)> loadProfile,
                 PlatformServices services, QWidget* parent = nullptr);
  ~SourceListPage() override;

  // Opens the page on the current profile: name, auto-start, its sources (first one selected).
  void LoadProfile();
  // Stops every listed source and empties the list; new sources are destroyed.
  void StopAllAndClear();
  bool OnTimerTick();
  // The editor's message: rebuilds a listed source's row, or starts and lists a new one.
  void OnSourceChanged(SourceEditorPage& editor, DataSource* source);

  void OnCancelClicked();
  void OnSaveClicked();
  void OnAddSourceClicked();
  void OnEditSourceClicked();
  void OnRemoveSourceClicked();
  void OnStartSourceClicked();
  void OnStopSourceClicked();
  // The profile actions.
  void OnSwitchProfileClicked();
  void OnNewProfileClicked();
  void OnCopyProfileClicked();
  void OnDeleteProfileClicked();

  bool IsOpen() const { return open_; }
  bool TimerActive() const { return timer_.IsActive(); }
  Profile* profile() const { return profile_; }
  const WorkingSourceList& sources() const { return sources_; }
  ProtocolSource* SelectedSource() const;
  QLineEdit& nameEntry() const { return *nameEntry_; }
  QCheckBox& autoStartSwitch() const { return *autoStartSwitch_; }
  ListView<ProtocolSource*>& sourceList() const { return *sourceList_; }
  Notice& notice() const { return *notice_; }
  QAction& saveItem() const { return *saveItem_; }

 private:
  void BuildLayout();
  QWidget* BuildHeader();
  QPushButton* AddButton(const char* text, const char* name, void (SourceListPage::*handler)());
  // Shows the list's items again after a change of membership.
  void ShowSources();
  void RebuildRow(const DataSource& source);
  // Builds the row again; a new state in it is told (the page's notice) unless a reader on the
  // row hears the new row itself.
  void RefreshRow(int index);
  // Runs the action with the selected source, or tells that none is selected.
  template <class F>
  void WithSelection(F&& action);
  void PushEditor(ProtocolSource* source);
  // Checks that pass before anything is written; the message of the first that fails, or "".
  std::string FirstFailedSaveCheck() const;
  void WriteSettings();
  // Stops and empties the list, sends the closing message and pops the page.
  void Close(const HubMessage<Page>& message);
  void PopSelf();
  // Shows a sheet of the profiles' names in the manager's order; `chosen` gets the profile at the
  // chosen position, while it is still listed and the page open. Cancel does nothing. Position,
  // not name, tells the profiles apart, so any name can be chosen.
  void ChooseProfile(const std::string& title, std::function<void(Profile& chosen)> chosen);
  bool IsListedProfile(const Profile* profile) const;
  // After a profile action: the display shows `next`, this page its sources, and the page tells
  // which profile it now shows with how many sources (the focus stays on the page's menu).
  void ShowProfile(Profile& next);
  void ShowFailedProfileAction(const std::string& error);
  // Runs a handler's body; what it throws is shown in an error alert.
  void Guarded(const std::function<void()>& body);

  ProfileManager& profiles_;
  std::function<void(Profile&)> loadProfile_;
  PlatformServices services_;
  Profile* profile_ = nullptr;
  WorkingSourceList sources_;
  // The listed sources as they were when first listed in this opening, for Cancel.
  SourceSnapshot opened_;
  bool autoStart_ = false;
  bool open_ = false;
  QAction* saveItem_ = nullptr;
  QLineEdit* nameEntry_ = nullptr;
  QCheckBox* autoStartSwitch_ = nullptr;
  ListView<ProtocolSource*>* sourceList_ = nullptr;
  Notice* notice_ = nullptr;  // owned by this page, its Qt parent
  Subscription timer_;
  Subscription sourceChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
