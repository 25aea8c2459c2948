#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "display/ScreenHost.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "platform/services/MessageHub.h"

// The page stand-in of tests and benchmarks: the real factories and a hub of its own over a real
// profile in a temporary data folder, and a record of what the display asked of its page. Needs
// the QApplication of the program. UI thread only.
class ScreenHostStandIn : public ScreenHost {
 public:
  struct Alert {
    std::string title;
    std::string message;
    std::string button;
  };

  // A profile whose Screens section holds `screensXml` (the inner XML) and no sources. Throws
  // std::runtime_error when the profile does not load.
  explicit ScreenHostStandIn(const std::string& screensXml = "");
  ~ScreenHostStandIn() override;

  std::unique_ptr<DisplayElement> CreateDisplayElement(int code, pugi::xml_node settings,
                                                       PaneContainer& container) override;
  std::unique_ptr<PaneContainer> CreatePaneContainer(int kind, pugi::xml_node section) override;
  MessageHub& hub() override { return hub_; }
  bool locked() const override { return locked_; }
  bool primaryColorSet() const override { return primaryColorSet_; }
  void OnUnlockClicked() override { ++unlockRequests; }
  void ShowMessage(const std::string& text) override { lastMessage_ = text; }
  const std::string& lastMessage() const override { return lastMessage_; }
  void ShowAlert(const std::string& title, const std::string& message,
                 const std::string& button) override {
    alerts.push_back(Alert{title, message, button});
  }
  Profile* currentProfile() const override { return profile_; }
  void OpenElementSettings(DisplayElement& element) override { openedSettings.push_back(&element); }
  void OpenCommandPage(DisplayElement& element) override { openedCommandPages.push_back(&element); }

  Profile& profile() const { return *profile_; }
  // The i-th screen section of the profile.
  pugi::xml_node Section(int i) const;
  // Builds the screen of section i with the factory, by its kind attribute.
  std::unique_ptr<PaneContainer> BuildScreen(int i);
  // Adds a source of type S, built from the profile, the id and `args`, to the profile.
  template <class S, class... Args>
  S& AddSourceOf(int id, Args&&... args) {
    auto source = std::make_unique<S>(profile_, id, std::forward<Args>(args)...);
    S& added = *source;
    profile_->Sources().push_back(std::move(source));
    return added;
  }
  // Reads the profile file back from disk.
  std::string SavedFile() const;

  void SetLocked(bool locked) { locked_ = locked; }
  void SetPrimaryColorSet(bool primary) { primaryColorSet_ = primary; }

  std::vector<Alert> alerts;
  int unlockRequests = 0;
  std::vector<DisplayElement*> openedSettings;
  std::vector<DisplayElement*> openedCommandPages;

 private:
  MessageHub hub_;
  QTemporaryDir folder_;
  std::unique_ptr<ProfileManager> manager_;
  Profile* profile_ = nullptr;
  bool locked_ = false;
  bool primaryColorSet_ = true;
  std::string lastMessage_;
};
