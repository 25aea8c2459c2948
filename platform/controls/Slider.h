#pragma once

#include <QSlider>

#include <string>

#include "platform/drawing/Color.h"

// A slider with an exact double value between a minimum and a maximum. Code may set any value in
// range exactly; dragging moves in kSteps steps, and the keyboard by the key steps once they are
// set (the arrows by the single step, Page Up and Page Down by the page step). valueChanged fires
// once per change, by user or code.
class Slider : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSteps = 1000;

  explicit Slider(QWidget* parent = nullptr);

  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  // Clamps the value into the new range (raising valueChanged when that moves it).
  void SetRange(double minimum, double maximum);
  double Value() const { return value_; }
  // Clamped into the range.
  void SetValue(double value);
  QSlider* Track() const { return track_; }
  // Draws the track's filled part and handle in the colour (None: the style's own).
  void SetTintColor(const Color& color);
  // The value's moves by the keyboard; until set (or for steps that are not above 0), the track's
  // own, in kSteps steps.
  void SetKeySteps(double single, double page);
  // How the page shows the value: Value() times the scale, written by NumberText with the pattern
  // (a colour level of 0 to 1 shown as a whole number from 0 to 255: scale 255, pattern "0").
  // Assistive tools read the value as shown, and the range and the steps on its scale; until set,
  // the value itself in its shortest exact form.
  void SetShownForm(double scale, std::string pattern);
  double ShownScale() const { return shownScale_; }
  // The value as the page shows it: its text, and the number that text reads as.
  std::string ShownText() const;
  double ShownValue() const;
  double SingleStep() const { return singleStep_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void valueChanged(double value);

 private:
  void SyncTrack();
  QSlider* track_;
  double minimum_ = 0;
  double maximum_ = 1;
  double value_ = 0;
  double singleStep_ = 0;
  double pageStep_ = 0;
  double shownScale_ = 1;
  std::string shownPattern_;
  bool syncing_ = false;
};
