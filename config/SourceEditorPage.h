#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/SourceRef.h"
#include "platform/navigation/Page.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Subscription.h"

class QCheckBox;
class QLineEdit;
class QVBoxLayout;
class Picker;
class Profile;
class ProtocolSource;
class SourcePanel;

// Edits one data source of a profile: its name and enabled flag, and through the panel of its
// kind the kind's settings, with a live view refreshed every 500 ms. Works on the source object
// itself: the panel applies a port at once, and Save first applies one typed and not applied, with
// the panel's checks (a refusal or a failed bind keeps the page open); Save writes name, enabled
// flag and device id, restarts or stops the source and sends SourceChangedMessage; Cancel puts the
// panel's values back, a port applied in it with the source's run. Pushed per opening; it closes
// itself once (Save or Cancel) and its timer ends then.
//
// Without a source the page makes a new one with the profile and owns it until its Save hands it
// on (ReleaseNewSource, taken by the source list page); a Cancel stops and destroys it at once.
//
// Names and ports are checked against the source list the editor was opened from, as it stands
// (sources added and not yet saved there included, removed ones left out): two sources of the
// list never share a name or a port.
class SourceEditorPage : public Page {
  Q_OBJECT

 public:
  // `source` null: a new source. `listed`: the sources of the list as it stands (the edited one
  // may be among them). The profile and the services must outlive the page.
  SourceEditorPage(ProtocolSource* source, Profile& profile,
                   const std::vector<ProtocolSource*>& listed, PlatformServices services,
                   QWidget* parent = nullptr);
  ~SourceEditorPage() override;

  void OnSaveClicked();
  void OnCancelClicked();
  void OnTypeChanged();
  bool OnTimerTick();

  // The new source this page made and still owns, handed to the caller; null for an existing
  // source or once handed on.
  std::unique_ptr<ProtocolSource> ReleaseNewSource();

  // Whether a listed source other than the edited one has this name, or this port.
  bool NameIsListed(const std::string& name) const;
  bool PortIsListed(int port) const;

  // The edited source; null once it has been destroyed.
  ProtocolSource* source() const { return source_.get(); }
  bool IsNewSource() const { return isNew_; }
  SourcePanel* panel() const { return panel_; }
  const PlatformServices& services() const { return services_; }
  bool closed() const { return closed_; }
  bool TimerActive() const { return timer_.IsActive(); }
  Picker& typePicker() const { return *typePicker_; }
  QLineEdit& nameEntry() const { return *nameEntry_; }
  QCheckBox& enabledSwitch() const { return *enabledSwitch_; }
  QAction& saveItem() const { return *saveItem_; }

 private:
  void BuildLayout();
  // The first failing check of the name's message, or null when the name may be saved.
  const char* FirstFailedNameCheck() const;
  // NewSourceNamePrefix and the number of listed sources, counted on until no listed source has
  // the name.
  std::string NewSourceName() const;
  void Close();

  PlatformServices services_;
  Profile& profile_;
  std::vector<SourceRef<ProtocolSource>> listed_;
  std::unique_ptr<ProtocolSource> newSource_;
  SourceRef<ProtocolSource> source_;
  bool isNew_ = false;
  SourcePanel* panel_ = nullptr;
  std::string nameText_;
  bool enabled_ = true;
  bool closed_ = false;
  QAction* saveItem_ = nullptr;
  Picker* typePicker_ = nullptr;
  QLineEdit* nameEntry_ = nullptr;
  QCheckBox* enabledSwitch_ = nullptr;
  QVBoxLayout* panelHost_ = nullptr;
  Subscription timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
