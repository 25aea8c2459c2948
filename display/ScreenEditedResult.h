#pragma once

class PaneContainer;

// The argument of ScreenEditedMessage: the screen the layout editor was opened for and what
// became of it. Sent before the editor page closes.
struct ScreenEditedResult {
  enum Code : int {
    NewScreenSaved = 0,     // the rebuilt screen stands last and is shown
    ScreenSaved = 1,        // an existing screen was saved, or any editing was cancelled
    NewScreenAbandoned = 2  // the new screen and its section are removed again
  };
  PaneContainer* screen = nullptr;
  int code = ScreenSaved;
};
