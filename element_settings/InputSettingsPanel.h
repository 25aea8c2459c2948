#pragma once

#include "element_settings/ElementSettingsPanel.h"

class InputElement;
class Picker;
class QCheckBox;

// The kind panel of the input element: its input mode (0 to 3) and the send option. Nothing
// reaches the element before Apply.
class InputSettingsPanel : public ElementSettingsPanel {
  Q_OBJECT
 public:
  // Throws std::invalid_argument when the element is not an input element.
  InputSettingsPanel(DisplayElement& element, PlatformServices services = {},
                     QWidget* parent = nullptr);

  void Load();
  void Apply() override;

  Picker& modePicker() const { return *modePicker_; }
  QCheckBox& sendOptionSwitch() const { return *sendOptionSwitch_; }

 private:
  InputElement* element_;
  Picker* modePicker_;
  QCheckBox* sendOptionSwitch_;
};
