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

  // Values other than 1 and 4 free the orientation.
  void SetOrientation(int value);
  int Orientation() const { return orientation_; }
  // The window that takes the orientation (landscape and portrait fix its size, free lets it be
  // resized); the current orientation is applied at once.
  void SetWindow(QWidget* window);
  QWidget* Window() const { return window_; }

 signals:
  void orientationChanged(int value);

 private:
  Device() = default;
  void Apply();

  int orientation_ = 0;
  QPointer<QWidget> window_;
};
