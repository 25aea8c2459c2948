#pragma once

#include <QFrame>

#include "platform/drawing/Color.h"

// A frame: a box with an outline and a background, holding content in its layout; a tap on it
// raises tapped. A frame whose tapped signal has a receiver is a control: Tab reaches it, and
// Return, Enter or Space on it raise tapped as a tap does. Padding is the layout's contents
// margins. Its background is the widget background of WidgetColors, so code that reads any
// view's background reads a frame's too.
class Frame : public QFrame {
  Q_OBJECT

 public:
  explicit Frame(QWidget* parent = nullptr);

  void SetBorderColor(const Color& color);
  Color BorderColor() const { return border_; }
  void SetBackgroundColor(const Color& color);
  Color BackgroundColor() const;

  void InjectTap() { emit tapped(); }
  // Something takes its taps (a colour swatch): the frame is then a control.
  bool Tappable() const;

 signals:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void connectNotify(const QMetaMethod& signal) override;

 private:
  Color border_;
};
