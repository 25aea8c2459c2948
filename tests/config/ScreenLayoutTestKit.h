#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/MainDisplayPage.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "tests/app/AppTestKit.h"

class PaneContainer;

// Screen sections with chosen weights: the texts go into the file as they stand, so a test can
// store what only a hand-edited file holds.
struct PaneFixture {
  std::string weight;
  std::vector<std::string> elementWeights;
};
std::string ScreenSection(const std::string& tag, const std::string& name, const std::string& kind,
                          const std::vector<PaneFixture>& panes,
                          const std::string& orientation = "");

// A main display page over a real profile file in a temporary folder (one source on a free port,
// the given screens), with the test kit's hub, scripted dialogs and navigation.
class ScreenLayoutFixture : public QtTestBase {
 protected:
  MainDisplayPage& Start(const std::string& screensXml, int currentScreen = 0);
  std::filesystem::path Folder() const { return std::filesystem::path(dir_.path().toStdString()); }
  std::filesystem::path FilePath() const { return AppTestKit::ProfilePath(Folder()); }
  std::string File() const { return AppTestKit::ReadText(FilePath()); }
  std::vector<std::string> ScreenNames() const;
  // A detached working copy of screen i, as the editor page makes it.
  std::unique_ptr<PaneContainer> WorkingCopy(int screen, int kind) const;

  QTemporaryDir dir_;
  TestPlatform platform_;
  std::unique_ptr<MainDisplayPage> page_;
};
