#pragma once

#include <string>

#include <QWidget>

#include "platform/drawing/Color.h"

class ColorPickerPage;
class QLabel;
class QPushButton;
class Slider;

// One channel row of the colour picker: its name, a slider 0 to 1, the level as 0 to 255, and two
// buttons that step the level to the next multiple of LevelStep down or up. Every change of the
// level updates the owner's preview. Assistive tools hear the slider and the buttons with the
// level as the row shows it. Owned by its page (Qt parent).
class ColorChannelControl : public QWidget {
  Q_OBJECT
 public:
  ColorChannelControl(const std::string& name, ColorPickerPage& owner, double level,
                      QWidget* parent = nullptr);

  double Level() const { return level_; }
  Color channelColor() const { return channelColor_; }
  QLabel& levelLabel() const { return *levelLabel_; }
  Slider& slider() const { return *slider_; }
  QPushButton& stepDownButton() const { return *stepDownButton_; }
  QPushButton& stepUpButton() const { return *stepUpButton_; }

  // The row colour of a channel name: red and green for theirs, BlueColor for any other.
  static Color RowColor(const std::string& name);
  // What assistive tools call the channel of a channel name, chosen as its colour is.
  static std::string SpokenName(const std::string& name);
  // Where the step buttons go from `v` (0 to 255): the adjacent multiple of LevelStep below or
  // above it, kept within 0 to 255.
  static double StepDown(double v);
  static double StepUp(double v);

  void OnSliderValueChanged(double value);
  void OnStepDownClicked();
  void OnStepUpClicked();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowLevel(double v);
  void Step(double target);

  ColorPickerPage* owner_;
  QLabel* nameLabel_;
  Slider* slider_;
  QLabel* levelLabel_;
  QPushButton* stepDownButton_;
  QPushButton* stepUpButton_;
  Color channelColor_;
  double level_ = 0;
};
