#pragma once

#include "platform/navigation/Navigation.h"
#include "platform/services/MessageHub.h"
#include "platform/services/PlatformServices.h"
#include "platform/testkit/ManualUiDispatch.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/ScriptedDialogs.h"

// The services of one test: a hub of its own, a manual dispatch queue and clock, scripted dialogs
// and a navigation without window. Needs the test application (QtTestBase).
class TestPlatform {
 public:
  TestPlatform() = default;
  TestPlatform(const TestPlatform&) = delete;
  TestPlatform& operator=(const TestPlatform&) = delete;

  PlatformServices Services() {
    return PlatformServices{&hub, &dispatch, &timer, &dialogs, &navigation};
  }

  MessageHub hub;
  ManualUiDispatch dispatch;
  ManualUiTimer timer;
  ScriptedDialogs dialogs;
  Navigation navigation;
};
