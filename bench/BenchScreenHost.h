#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "display/ScreenHost.h"
#include "link/Profile.h"
#include "link/ProfileManager.h"
#include "platform/MessageHub.h"

// A page stand-in for benchmarks: the real factories over a real profile in a temporary data
// folder.
class BenchScreenHost : public ScreenHost {
 public:
  // A profile whose Screens section holds `screensXml` (the inner XML) and no sources.
  explicit BenchScreenHost(const std::string& screensXml);
  ~BenchScreenHost() override;

  std::unique_ptr<DisplayElement> CreateDisplayElement(int code, pugi::xml_node settings,
                                                       PaneContainer& container) override;
  std::unique_ptr<PaneContainer> CreatePaneContainer(int kind, pugi::xml_node section) override;
  MessageHub& hub() override { return hub_; }
  bool locked() const override { return false; }
  bool primaryColorSet() const override { return true; }
  void OnUnlockClicked() override {}
  void ShowMessage(const std::string& text) override { message_ = text; }
  const std::string& lastMessage() const override { return message_; }
  void ShowAlert(const std::string&, const std::string&, const std::string&) override {}
  Profile* currentProfile() const override { return &manager_->Current(); }
  void OpenElementSettings(DisplayElement&) override {}

  Profile& profile() const { return manager_->Current(); }

  // Adds a source of type S, built from the profile, the id and `args`, to the profile.
  template <class S, class... Args>
  S& AddSource(int id, Args&&... args) {
    auto source = std::make_unique<S>(&profile(), id, std::forward<Args>(args)...);
    S& added = *source;
    profile().Sources().push_back(std::move(source));
    return added;
  }

 private:
  MessageHub hub_;
  QTemporaryDir folder_;
  std::unique_ptr<ProfileManager> manager_;
  std::string message_;
};

// Runs the benchmarks of a program that draws with Qt (offscreen unless a platform is set).
int RunQtBenchmarks(int argc, char** argv);
