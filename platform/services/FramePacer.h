#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

// Holds display work to the display's frame rate: work asked for runs at the next frame, at most
// FramesPerSecond frames a second however often it is asked; the first request after a quiet spell
// goes out at once. One pacer per application, on the UI thread; it goes with the application
// object.
class FramePacer : public QObject {
 public:
  static constexpr int FramesPerSecond = 60;

  // Runs `work` at the next frame unless `owner` is gone by then (at once when there is no
  // application object). Each call adds one piece of work: the caller keeps a flag so that it asks
  // once per frame (a repaint, the text of a label).
  static void RequestFrame(QObject& owner, std::function<void()> work);
  // Frames that ran at least one piece of work so far.
  static long long frameCount();
  // Runs the waiting work now, as the next frame would: for tests that look at what a frame shows.
  static void RunFrameNow();

 private:
  struct Work {
    QPointer<QObject> owner;
    std::function<void()> run;
  };

  explicit FramePacer(QObject* parent);
  static FramePacer* Instance();
  void Schedule();
  void Frame();

  QTimer timer_;
  QElapsedTimer sinceLastFrame_;
  std::vector<Work> waiting_;
  // Swapped with waiting_ at each frame, so that neither reallocates once warm.
  std::vector<Work> due_;
  long long frames_ = 0;
  bool inFrame_ = false;
};
