/*
 * Keeps one orientation for the process and imposes it on the registered window. Both setters end
 * in Apply, so orientation and window may be set in either order.
 */
#include "platform/Device.h"

Device& Device::Current() {
  static Device device;
  return device;
}

void Device::SetOrientation(int value) {
  if (value != static_cast<int>(DeviceOrientation::Landscape) &&
      value != static_cast<int>(DeviceOrientation::Portrait)) {
    value = static_cast<int>(DeviceOrientation::Free);
  }
  const bool changed = value != orientation_;
  orientation_ = value;
  // Runs for an unchanged value too, which sets the size limits again; the signal follows only a
  // real change.
  Apply();
  if (changed) emit orientationChanged(value);
}

void Device::SetWindow(QWidget* window) {
  window_ = window;
  Apply();
}

void Device::Apply() {
  if (!window_) return;
  switch (static_cast<DeviceOrientation>(orientation_)) {
    case DeviceOrientation::Landscape:
      window_->setFixedSize(kLandscapeSize);
      break;
    case DeviceOrientation::Portrait:
      window_->setFixedSize(kPortraitSize);
      break;
    case DeviceOrientation::Free: {
      // Keep the current size, but let the user change it.
      const QSize size = window_->size();
      // Lifts the equal minimum and maximum that setFixedSize leaves, which would keep the window
      // from being resized.
      window_->setMinimumSize(320, 240);
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      window_->resize(size);
      break;
    }
  }
}
