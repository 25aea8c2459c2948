#pragma once

class Dialogs;
class MessageHub;
class Navigation;
class UiDispatch;
class UiTimer;

// The services a page reaches; the head wires the Qt ones, tests the manual and scripted ones.
// Not owned.
struct PlatformServices {
  MessageHub* hub = nullptr;
  UiDispatch* dispatch = nullptr;
  UiTimer* timer = nullptr;
  Dialogs* dialogs = nullptr;
  Navigation* navigation = nullptr;
};
