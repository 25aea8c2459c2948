#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

// The visible mark of the keyboard focus: a ring around whichever control inside `area` has the
// focus, drawn above its neighbours in the highlight colour, the same on every control whatever
// its own colours. It surrounds the part of the control that shows (a control scrolled out of
// sight has none), follows it as it or its parents move or resize, and hides while the focus is
// outside the area. A child of the area (owned by it); takes no mouse events. UI thread only.
class FocusRing : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 2;

  explicit FocusRing(QWidget& area);

  // The control it surrounds; null while the focus is outside the area.
  QWidget* Target() const { return target_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Follow(QWidget* target);
  void Place();

  QWidget* area_;
  QPointer<QWidget> target_;
  // The target and its parents up to the area: any of them moving moves the ring.
  std::vector<QPointer<QWidget>> watched_;
};
