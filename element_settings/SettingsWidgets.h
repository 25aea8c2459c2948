#pragma once

#include <string>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls/KeyboardKind.h"
#include "platform/controls/Picker.h"

// The controls of the settings pages, each with its objectName and accessible name set, so pages
// build their layouts in one place without repeating that wiring.
namespace SettingsWidgets {

QLabel* Label(const std::string& text, const char* objectName = "");
// A label that captions the control: screen readers take it as the control's label.
QLabel* LabelFor(QWidget* control, const std::string& text, const char* objectName = "");
// An entry for free text (channel names, captions), taken as typed.
QLineEdit* Entry(const char* objectName, const std::string& accessibleName);
// An entry for a decimal number, which takes only what the number keyboard of `kind` offers.
QLineEdit* NumberEntry(const char* objectName, const std::string& accessibleName,
                       KeyboardKind kind = KeyboardKind::Decimal);
QCheckBox* Switch(const char* objectName, const std::string& accessibleName);
// A button heard by its shown text, which it follows when a page changes the text, unless it is
// given an accessible name of its own.
QPushButton* Button(const std::string& text, const char* objectName,
                    const std::string& accessibleName = "");
Picker* MakePicker(const char* objectName, const std::string& accessibleName);
// A horizontal row without padding of a switch and its label, both centred vertically.
QWidget* SwitchRow(QCheckBox* toggle, const std::string& label);
// A grid whose two columns share the width equally (a panel's halves).
QGridLayout* HalvesGrid(QWidget* parent = nullptr);
// A column of the control with its caption above it.
QVBoxLayout* CaptionedColumn(const std::string& caption, QWidget* control);

}  // namespace SettingsWidgets
