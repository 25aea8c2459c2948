#pragma once

#include <QTemporaryDir>

#include <memory>
#include <string>

#include "display/MainDisplayPage.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"
#include "platform/testkit/ManualUiDispatch.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/ScriptedDialogs.h"

// A main page with manual services over a profile folder of its own (a temporary folder): the
// profile index names one profile, "Bench", whose file holds `profileContent` (the text after the
// XML declaration). For the benchmarks of the pages that the main page owns. UI thread only.
class BenchMainPage {
 public:
  explicit BenchMainPage(const std::string& profileContent);

  MainDisplayPage& page() { return *page_; }
  Navigation& navigation() { return navigation_; }

 private:
  QTemporaryDir folder_;
  MessageHub hub_;
  ManualUiDispatch dispatch_;
  ManualUiTimer timer_;
  ScriptedDialogs dialogs_;
  Navigation navigation_;
  // Declared last: it goes before the services it uses.
  std::unique_ptr<MainDisplayPage> page_;
};
