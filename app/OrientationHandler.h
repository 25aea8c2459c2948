#pragma once

class MainDisplayPage;

// Turns the device when the main page shows a screen: sets the current device's orientation value
// (4 landscape, 1 portrait, 0 free). The message's sender is not looked at.
class OrientationHandler {
 public:
  static constexpr int LandscapeValue = 4;
  static constexpr int PortraitValue = 1;
  static constexpr int FreeValue = 0;

  explicit OrientationHandler(int value) : value_(value) {}
  void operator()(MainDisplayPage& sender) const;
  int value() const { return value_; }

 private:
  int value_;
};
