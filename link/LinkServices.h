#pragma once

class DisplayHost;
class UiDispatcher;

// The two seams through which the link reaches the UI thread and the main page. Both outlive
// every profile and source that holds them. host may be null until the main page exists.
struct LinkServices {
  DisplayHost* host = nullptr;
  UiDispatcher* dispatcher = nullptr;
};
