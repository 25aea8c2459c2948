#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// Keeps the rest of a double click from reaching what a pop uncovers. A click on a closing control
// pops its page on the release; the second press of the same double click would then land on the
// page below (the same toolbar item, or a display element that takes it as a double tap).
//
// Watches the application's mouse events for widgets inside `area`. After Arm (called right after
// a pop), a press or double click that comes within the platform's double-click interval and
// distance of the last release is swallowed, with the release that ends it. The first press that
// is not such a follow-up disarms it. Times are the events' own timestamps, as Qt's double-click
// detection uses. UI thread only.
class ClickShield : public QObject {
  Q_OBJECT

 public:
  explicit ClickShield(QObject* parent = nullptr);
  ~ClickShield() override;

  // The widget (and its children) to watch; none: nothing is swallowed.
  void SetArea(QWidget* area);
  void Arm();
  bool armed() const { return armed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Inside(QObject* watched) const;

  QPointer<QWidget> area_;
  bool installed_ = false;
  bool armed_ = false;
  bool swallowing_ = false;
  bool haveRelease_ = false;
  quint64 releaseTime_ = 0;
  QPointF releasePos_;
};
