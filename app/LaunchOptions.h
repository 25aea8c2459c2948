#pragma once

#include <filesystem>

class Dialogs;
class UiTimer;

// What the launch handler is started with. Empty or null fields take the desktop defaults: the
// application's local data folder, Qt's timer and Qt's dialogs.
struct LaunchOptions {
  std::filesystem::path dataFolder;
  UiTimer* timer = nullptr;
  Dialogs* dialogs = nullptr;
  // Shows the window at once (the desktop); tests may leave it hidden.
  bool showWindow = true;
};
