#pragma once

#include "element_settings/ElementSettingsPanel.h"

class IndicatorElement;
class Picker;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The kind panel of the attitude indicator: frame style, roll and pitch channels with their invert
// switches, and the optional third channel. Channel and style edits reach the working copy at once
// (rebound and redrawn); the switches set their fields for the next list of values.
class IndicatorSettingsPanel : public ElementSettingsPanel {
  Q_OBJECT
 public:
  // Throws std::invalid_argument when the element is not an indicator.
  IndicatorSettingsPanel(DisplayElement& element, PlatformServices services,
                         QWidget* parent = nullptr);

  void Apply() override;
  // The first channel entry that holds a character a profile file cannot hold.
  std::string SaveRefusal() const override;

  Picker& modePicker() const { return *modePicker_; }
  QLineEdit& rollChannelEntry() const { return *rollChannelEntry_; }
  QCheckBox& rollInvertSwitch() const { return *rollInvertSwitch_; }
  QPushButton& rollChooseButton() const { return *rollChooseButton_; }
  QLineEdit& pitchChannelEntry() const { return *pitchChannelEntry_; }
  QCheckBox& pitchInvertSwitch() const { return *pitchInvertSwitch_; }
  QPushButton& pitchChooseButton() const { return *pitchChooseButton_; }
  QLineEdit& thirdChannelEntry() const { return *thirdChannelEntry_; }
  QCheckBox& thirdChannelSwitch() const { return *thirdChannelSwitch_; }
  QPushButton& thirdChooseButton() const { return *thirdChooseButton_; }

 private:
  void BuildLayout();
  void Load();
  void OnModeChanged();
  // After a channel edit: the copy finds its channels again, takes values and redraws.
  void Rebind();
  void OnChannel3Toggled(bool on);

  IndicatorElement* element_;
  Picker* modePicker_ = nullptr;
  QLineEdit* rollChannelEntry_ = nullptr;
  QCheckBox* rollInvertSwitch_ = nullptr;
  QPushButton* rollChooseButton_ = nullptr;
  QLineEdit* pitchChannelEntry_ = nullptr;
  QCheckBox* pitchInvertSwitch_ = nullptr;
  QPushButton* pitchChooseButton_ = nullptr;
  QLineEdit* thirdChannelEntry_ = nullptr;
  QCheckBox* thirdChannelSwitch_ = nullptr;
  QPushButton* thirdChooseButton_ = nullptr;
};
