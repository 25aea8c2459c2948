/*
 * Shows an input element's mode and send option, and writes them back on Apply. The constructor
 * builds the controls and then calls Load; no change signals are connected, so edits stay in the
 * controls until Apply.
 */
#include "element_settings/InputSettingsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "display/DisplayTexts.h"
#include "display/InputElement.h"
#include "element_settings/SettingsWidgets.h"
#include "platform/controls/Picker.h"

using namespace SettingsWidgets;

namespace {
// The picker's items are "0" to "3", so its index equals the mode number.
constexpr int kModeCount = 4;
}

InputSettingsPanel::InputSettingsPanel(DisplayElement& element, PlatformServices services,
                                       QWidget* parent)
    : ElementSettingsPanel(services, parent),
      element_(&ElementAs<InputElement>(element, "InputSettingsPanel")) {
  setObjectName("InputSettingsPanel");
  QGridLayout* grid = HalvesGrid();
  modePicker_ = MakePicker("modePicker", InputModeLabelText);
  grid->addLayout(CaptionedColumn(InputModeLabelText, modePicker_), 0, 0);
  sendOptionSwitch_ = Switch("sendOptionSwitch", SendOptionLabelText);
  grid->addWidget(SwitchRow(sendOptionSwitch_, SendOptionLabelText), 0, 1);
  root().addLayout(grid);
  root().addStretch(1);
  Load();
}

void InputSettingsPanel::Load() {
  std::vector<std::string> modes;
  for (int mode = 0; mode < kModeCount; ++mode) modes.push_back(std::to_string(mode));
  modePicker_->SetItems(modes);
  const int mode = element_->inputMode();
  // A mode outside the list selects nothing: mode 4 gives index -1, which Apply would then save as
  // mode 0.
  modePicker_->SetSelectedIndex(mode >= 0 && mode < kModeCount ? mode : -1);
  sendOptionSwitch_->setChecked(element_->sendOption());
}

void InputSettingsPanel::Apply() {
  const int selected = modePicker_->SelectedIndex();
  element_->SetInputMode(selected < 0 ? 0 : selected);
  element_->SetSendOption(sendOptionSwitch_->isChecked());
}
