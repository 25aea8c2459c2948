#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The yardstick for the application's CPU use: a window of the same size with the same tiles and
// a status line, drawn with plain QPainter at most 60 times a second, fed by its own receive
// thread that decodes value lists with the codec and keeps only the latest one.
class ReferenceDashboard : public QWidget {
 public:
  // tiles: in window coordinates; statusLine: the status line's rectangle.
  ReferenceDashboard(QSize size, QRect statusLine, std::vector<QRect> tiles, int port);
  ~ReferenceDashboard() override;
  long long repaints() const { return repaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Receive();

  QRect statusLine_;
  std::vector<QRect> tiles_;
  QTimer frame_;
  std::mutex mutex_;
  std::vector<double> values_;  // guarded by mutex_
  long long lists_ = 0;         // guarded by mutex_
  std::atomic<bool> changed_{false};
  std::atomic<bool> running_{true};
  int socket_ = -1;
  std::thread receiver_;
  long long repaints_ = 0;
};
