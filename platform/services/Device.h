#pragma once

#include <string>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWidget>

// Orientation values as the phone's shell takes them.
enum class DeviceOrientation { Free = 0, Portrait = 1, Landscape = 4 };

inline constexpr char DesktopPlatformName[] = "Desktop";

// The device: its run-time platform name and the orientation of the window that stands for it.
class Device : public QObject {
  Q_OBJECT

 public:
  static Device& Current();
  static std::string RuntimePlatform() { return DesktopPlatformName; }

  static constexpr QSize kLandscapeSize{1280, 800};
  static constexpr QSize kPortraitSize{800, 1280};

  // The size of an orientation within `room`: the orientation's size, scaled down keeping its
  // proportions when it does not fit (an empty room leaves it as it is).
  static QSize FittedSize(QSize orientation, QSize room);

  // Values other than 1 and 4 free the orientation.
  void SetOrientation(int value);
  int Orientation() const { return orientation_; }
  // The window that takes the orientation (landscape and portrait fix its size, fitted into its
  // screen's available area with its frame and moved into that area; free lets it be resized);
  // the current orientation is applied at once.
  void SetWindow(QWidget* window);
  QWidget* Window() const { return window_; }

 signals:
  void orientationChanged(int value);

 private:
  Device() = default;
  void Apply();
  // Fixes the window at the orientation's size fitted into the screen, inside its available area.
  void Fix(QSize orientation);

  int orientation_ = 0;
  QPointer<QWidget> window_;
};
