#pragma once

#include <vector>

#include "element_settings/ElementSettingsPanel.h"

class Picker;
class QCheckBox;
class QLineEdit;
class QVBoxLayout;
class StateTextElement;

// The kind panel of the state text element: the number of states with one text row per state, and
// the display-only and send options. Nothing reaches the element before Apply.
class StateTextSettingsPanel : public ElementSettingsPanel {
  Q_OBJECT
 public:
  // Throws std::invalid_argument when the element is not a state text element.
  StateTextSettingsPanel(DisplayElement& element, PlatformServices services = {},
                         QWidget* parent = nullptr);

  void Load();
  // Rebuilds the rows for the selected count, with the element's texts.
  void RebuildRows();
  void Apply() override;
  // The first state text that holds a character a profile file cannot hold.
  std::string SaveRefusal() const override;

  Picker& countPicker() const { return *countPicker_; }
  QCheckBox& displayOnlySwitch() const { return *displayOnlySwitch_; }
  QCheckBox& sendOptionSwitch() const { return *sendOptionSwitch_; }
  const std::vector<QLineEdit*>& rowEntries() const { return rowEntries_; }

 private:
  StateTextElement* element_;
  std::vector<QLineEdit*> rowEntries_;
  Picker* countPicker_;
  QCheckBox* displayOnlySwitch_;
  QCheckBox* sendOptionSwitch_;
  QVBoxLayout* rowsHost_;
};
