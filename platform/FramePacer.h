#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

// Holds repaints to the display's frame rate: a widget asked to repaint is updated at the next
// frame, at most FramesPerSecond times a second however often it asks; the first request after a
// quiet spell goes out at once. One pacer per application, on the UI thread; it goes with the
// application object.
class FramePacer : public QObject {
 public:
  static constexpr int FramesPerSecond = 60;

  // Asks for a repaint of widget at the next frame; repeated asks before it cost nothing.
  static void RequestRepaint(QWidget& widget);
  // Frames that updated at least one widget so far.
  static long long frameCount();

 private:
  explicit FramePacer(QObject* parent);
  static FramePacer* Instance();
  void Schedule();
  void Frame();

  QTimer timer_;
  QElapsedTimer sinceLastFrame_;
  std::vector<QPointer<QWidget>> waiting_;
  long long frames_ = 0;
};
