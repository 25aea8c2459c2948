#pragma once

#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Picker.h"

// The controls of the settings pages, each with its objectName and accessible name set, so pages
// build their layouts in one place without repeating that wiring.
namespace SettingsWidgets {

QLabel* Label(const std::string& text, const char* objectName = "");
// An entry for free text (channel names, captions), taken as typed.
QLineEdit* Entry(const char* objectName, const std::string& accessibleName);
// An entry for a decimal number (the decimal keyboard on the device).
QLineEdit* NumberEntry(const char* objectName, const std::string& accessibleName);
QCheckBox* Switch(const char* objectName, const std::string& accessibleName);
QPushButton* Button(const std::string& text, const char* objectName,
                    const std::string& accessibleName = "");
Picker* MakePicker(const char* objectName, const std::string& accessibleName);
// A horizontal row without padding of a switch and its label, both centred vertically.
QWidget* SwitchRow(QCheckBox* toggle, const std::string& label);

}  // namespace SettingsWidgets
