#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "display/ScreenHost.h"
#include "link/ProfileManager.h"
#include "link/ProtocolSource.h"
#include "platform/MessageHub.h"

class PaneContainer;

// The one QApplication of the test program (offscreen under CTest).
QApplication& TestApplication();

// The text of a fixture file beside the tests.
std::string ReadFixture(const std::string& name);

// A data source whose lists are set directly, so any shape of lists can reach the elements.
class ListSource : public ProtocolSource {
 public:
  ListSource(Profile* profile, int id);
  void SetLists(std::vector<std::string> names, std::vector<double> values,
                std::vector<std::string> texts);
  void SetValues(std::vector<double> values, std::vector<std::string> texts);

 private:
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

// A page stand-in: the real factories, a real profile in a temporary data folder, and a record of
// what the display asked of its page.
class FakeScreenHost : public ScreenHost {
 public:
  struct Alert {
    std::string title;
    std::string message;
    std::string button;
  };

  // A profile whose Screens section holds `screensXml` (the inner XML) and no sources.
  explicit FakeScreenHost(const std::string& screensXml = "");
  ~FakeScreenHost() override;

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

  Profile& profile() const { return *profile_; }
  // The i-th screen section of the profile.
  pugi::xml_node Section(int i) const;
  // Builds the screen of section i with the factory, by its kind attribute.
  std::unique_ptr<PaneContainer> BuildScreen(int i);
  // A list source added to the profile.
  ListSource& AddSource(int id);
  // Reads the profile file back from disk.
  std::string SavedFile() const;

  void SetLocked(bool locked) { locked_ = locked; }
  void SetPrimaryColorSet(bool primary) { primaryColorSet_ = primary; }

  std::vector<Alert> alerts;
  int unlockRequests = 0;
  std::vector<DisplayElement*> openedSettings;

 private:
  MessageHub hub_;
  QTemporaryDir folder_;
  std::unique_ptr<ProfileManager> manager_;
  Profile* profile_ = nullptr;
  bool locked_ = false;
  bool primaryColorSet_ = true;
  std::string lastMessage_;
};

// The element names of the children of a node, in document order.
std::vector<std::string> ChildNames(const pugi::xml_node& node);
