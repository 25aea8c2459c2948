#include "platform/services/Device.h"

#include <algorithm>

#include <QScreen>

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
      Fix(kLandscapeSize);
      break;
    case DeviceOrientation::Portrait:
      Fix(kPortraitSize);
      break;
    case DeviceOrientation::Free: {
      // Keep the current size, but let the user change it.
      const QSize size = window_->size();
      window_->setMinimumSize(320, 240);
      window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      window_->resize(size);
      break;
    }
  }
}

QSize Device::FittedSize(QSize orientation, QSize room) {
  // A screen without room (none reported) leaves the orientation's own size.
  if (room.isEmpty() ||
      (orientation.width() <= room.width() && orientation.height() <= room.height())) {
    return orientation;
  }
  return orientation.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void Device::Fix(QSize orientation) {
  const QScreen* screen = window_->screen();
  if (!screen) {
    window_->setFixedSize(orientation);
    return;
  }
  const QRect available = screen->availableGeometry();
  // The window manager's frame, once known (after the window was shown), takes room too.
  const QSize frame = window_->frameGeometry().size() - window_->size();
  const QSize size = FittedSize(orientation, available.size() - frame);
  window_->setFixedSize(size);
  if (!window_->isWindow()) return;
  // The whole frame inside the available area: nothing of the window out of reach.
  const QSize outer = size + frame;
  const QPoint at(std::clamp(window_->x(), available.left(),
                             std::max(available.left(), available.right() + 1 - outer.width())),
                  std::clamp(window_->y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - outer.height())));
  if (at != window_->pos()) window_->move(at);
}
