#pragma once

#include <QFont>
#include <QRect>
#include <QString>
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
  // One tile as the application draws it: its rectangle, its caption and its value text in the
  // same fonts at the same places (baselines; the value centred on valueBaseline's x).
  struct Tile {
    QRect rect;  // in window coordinates
    QString caption;
    QFont captionFont;
    QPoint captionBaseline;  // in window coordinates
    QFont valueFont;
    QPoint valueBaseline;  // in window coordinates
  };

  // statusLine: the status line's rectangle.
  ReferenceDashboard(QSize size, QRect statusLine, std::vector<Tile> tiles, int port);
  ~ReferenceDashboard() override;
  long long repaints() const { return repaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Receive();

  QRect statusLine_;
  std::vector<Tile> tiles_;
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
