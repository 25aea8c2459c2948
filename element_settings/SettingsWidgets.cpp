/*
 * Builds the labels, entries, switches, buttons and small layouts that the settings panels share.
 * Controls are created without a parent; they get their owner when the caller puts them into a
 * layout that belongs to a widget. Small helpers feed the larger ones: LabelFor extends Label,
 * NumberEntry extends Entry, and CaptionedColumn uses LabelFor.
 */
#include "element_settings/SettingsWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls/KeyboardKind.h"
#include "platform/controls/Picker.h"

namespace SettingsWidgets {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

QLabel* Label(const std::string& text, const char* objectName) {
  auto* label = new QLabel(Q(text));
  label->setObjectName(objectName);
  // Its accessible name stays its text, so readers follow a caption that changes with the kind.
  return label;
}

QLabel* LabelFor(QWidget* control, const std::string& text, const char* objectName) {
  QLabel* label = Label(text, objectName);
  // The buddy link ties the caption to its control, so the control must already exist when the
  // label is made.
  label->setBuddy(control);
  return label;
}

QLineEdit* Entry(const char* objectName, const std::string& accessibleName) {
  auto* entry = new QLineEdit;
  SetKeyboardKind(*entry, KeyboardKind::Text);
  entry->setObjectName(objectName);
  entry->setAccessibleName(Q(accessibleName));
  return entry;
}

QLineEdit* NumberEntry(const char* objectName, const std::string& accessibleName,
                       KeyboardKind kind) {
  QLineEdit* entry = Entry(objectName, accessibleName);
  // Replaces the Text kind that Entry has just set.
  SetKeyboardKind(*entry, kind);
  return entry;
}

QCheckBox* Switch(const char* objectName, const std::string& accessibleName) {
  auto* toggle = new QCheckBox;
  toggle->setObjectName(objectName);
  toggle->setAccessibleName(Q(accessibleName));
  return toggle;
}

QPushButton* Button(const std::string& text, const char* objectName,
                    const std::string& accessibleName) {
  auto* button = new QPushButton(Q(text));
  button->setObjectName(objectName);
  // A fixed name would stay behind when the text changes (a kind renames its choose button).
  if (!accessibleName.empty()) button->setAccessibleName(Q(accessibleName));
  return button;
}

Picker* MakePicker(const char* objectName, const std::string& accessibleName) {
  auto* picker = new Picker;
  picker->setObjectName(objectName);
  picker->setAccessibleName(Q(accessibleName));
  return picker;
}

QWidget* SwitchRow(QCheckBox* toggle, const std::string& label) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(toggle, 0, Qt::AlignVCenter);
  // A plain label without a buddy is enough here, as Switch has already given the toggle its
  // accessible name. The label takes the spare width, which keeps the switch at the row's start.
  layout->addWidget(Label(label), 1, Qt::AlignVCenter);
  return row;
}

// With a parent, the grid becomes that widget's layout. With null, the caller has to add it to
// another layout, as the panels do with their root.
QGridLayout* HalvesGrid(QWidget* parent) {
  auto* grid = new QGridLayout(parent);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  return grid;
}

QVBoxLayout* CaptionedColumn(const std::string& caption, QWidget* control) {
  auto* column = new QVBoxLayout;
  column->addWidget(LabelFor(control, caption));
  column->addWidget(control);
  return column;
}

}  // namespace SettingsWidgets
