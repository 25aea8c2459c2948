/*
 * Edits an indicator element through Qt controls, with two paths into the element. While the panel
 * is open, signal handlers write edits straight to it; Apply then writes the fields again from
 * what the controls hold. BuildLayout creates the controls and connects the handlers before Load
 * fills the controls from the element, so the changes Load makes already run through those
 * handlers. A name chosen in TextPickerPage arrives as a text change of the entry and takes the
 * same route as typing.
 */
#include "element_settings/IndicatorSettingsPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "display/EntryChecks.h"
#include "display/IndicatorElement.h"
#include "element_settings/SettingsWidgets.h"
#include "element_settings/TextPickerPage.h"
#include "link/DataSource.h"
#include "platform/controls/Picker.h"

using namespace SettingsWidgets;

namespace {

// Load lists the modes as "0" to "3" in order, so a picker index is also the mode number and can
// be stored without conversion.
constexpr int kModeCount = 4;

// A checked invert switch stands for the factor -1, an unchecked one for 1. Load does the reverse
// by testing for a sign below zero.
int Sign(const QCheckBox& invert) {
  return invert.isChecked() ? -1 : 1;
}

std::string TextOf(const QLineEdit& entry) {
  return entry.text().toStdString();
}

}  // namespace

IndicatorSettingsPanel::IndicatorSettingsPanel(DisplayElement& element, PlatformServices services,
                                               QWidget* parent)
    : ElementSettingsPanel(services, parent),
      element_(&ElementAs<IndicatorElement>(element, "IndicatorSettingsPanel")) {
  setObjectName("IndicatorSettingsPanel");
  // The controls must exist before Load, which uses their pointers without a null check.
  BuildLayout();
  Load();
}

void IndicatorSettingsPanel::BuildLayout() {
  modePicker_ = MakePicker("modePicker", FrameModeLabelText);
  root().addWidget(LabelFor(modePicker_, FrameModeLabelText));
  root().addWidget(modePicker_, 0, Qt::AlignLeft);

  // One group per channel: its label, a row of the entry, a switch and the switch's label, and
  // the choose button.
  const auto group = [this](const char* label, const char* entryName, QLineEdit*& entry,
                            const char* switchName, const char* switchLabel, QCheckBox*& toggle,
                            const char* buttonText, const char* buttonName, QPushButton*& button) {
    root().addWidget(Label(label));
    auto* row = new QHBoxLayout;
    entry = Entry(entryName, label);
    // The switch's name joins both labels, giving "Roll channel Invert" and "Pitch channel
    // Invert", since the visible label "Invert" alone would not tell the two apart.
    toggle = Switch(switchName, std::string(label) + " " + switchLabel);
    row->addWidget(entry, 1);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    row->addWidget(Label(switchLabel), 0, Qt::AlignVCenter);
    root().addLayout(row);
    button = Button(buttonText, buttonName);
    root().addWidget(button, 0, Qt::AlignLeft);
  };
  group(RollChannelLabelText, "rollChannelEntry", rollChannelEntry_, "rollInvertSwitch",
        InvertLabelText, rollInvertSwitch_, ChooseRollButtonText, "rollChooseButton",
        rollChooseButton_);
  group(PitchChannelLabelText, "pitchChannelEntry", pitchChannelEntry_, "pitchInvertSwitch",
        InvertLabelText, pitchInvertSwitch_, ChoosePitchButtonText, "pitchChooseButton",
        pitchChooseButton_);
  group(ThirdChannelLabelText, "thirdChannelEntry", thirdChannelEntry_, "thirdChannelSwitch",
        ThirdChannelSwitchLabelText, thirdChannelSwitch_, ChooseThirdButtonText,
        "thirdChooseButton", thirdChooseButton_);
  root().addStretch(1);

  connect(modePicker_, &Picker::selectedIndexChanged, this, &IndicatorSettingsPanel::OnModeChanged);
  // The name is stored before Rebind, because the binding has to look up the new channel. This
  // runs on each change of the text, so half-typed names are bound too.
  connect(rollChannelEntry_, &QLineEdit::textChanged, this, [this] {
    element_->SetRollChannel(TextOf(*rollChannelEntry_));
    Rebind();
  });
  connect(pitchChannelEntry_, &QLineEdit::textChanged, this, [this] {
    element_->SetPitchChannel(TextOf(*pitchChannelEntry_));
    Rebind();
  });
  connect(thirdChannelEntry_, &QLineEdit::textChanged, this, [this] {
    element_->SetThirdChannel(TextOf(*thirdChannelEntry_));
    Rebind();
  });
  connect(rollInvertSwitch_, &QCheckBox::toggled, this,
          [this] { element_->SetRollSign(Sign(*rollInvertSwitch_)); });
  connect(pitchInvertSwitch_, &QCheckBox::toggled, this,
          [this] { element_->SetPitchSign(Sign(*pitchInvertSwitch_)); });
  connect(thirdChannelSwitch_, &QCheckBox::toggled, this,
          &IndicatorSettingsPanel::OnChannel3Toggled);
  const auto choose = [this](QPushButton* button, QLineEdit* entry) {
    // The entry pointer is captured by value, as this connection outlives the local helper. The
    // channel names are asked for at the click, not when the panel is built, so the picker gets
    // the list the element has at that moment.
    connect(button, &QPushButton::clicked, this,
            [this, entry] { TextPickerPage::Open(*entry, element_->channelNames(), services_); });
  };
  choose(rollChooseButton_, rollChannelEntry_);
  choose(pitchChooseButton_, pitchChannelEntry_);
  choose(thirdChooseButton_, thirdChannelEntry_);
}

void IndicatorSettingsPanel::Load() {
  std::vector<std::string> modes;
  for (int mode = 0; mode < kModeCount; ++mode) modes.push_back(std::to_string(mode));
  modePicker_->SetItems(modes);
  const int mode = element_->mode();
  // A stored mode outside 0 to 3 leaves the picker without a selection: mode 3 selects index 3,
  // mode 4 gives -1.
  modePicker_->SetSelectedIndex(mode >= 0 && mode < kModeCount ? mode : -1);
  rollChannelEntry_->setText(QString::fromStdString(element_->rollChannel()));
  pitchChannelEntry_->setText(QString::fromStdString(element_->pitchChannel()));
  rollInvertSwitch_->setChecked(element_->rollSign() < 0);
  pitchInvertSwitch_->setChecked(element_->pitchSign() < 0);
  thirdChooseButton_->setEnabled(false);
  // The third channel's name is shown only when the element uses that channel. Checking the switch
  // also runs OnChannel3Toggled, which sets the same state again.
  if (element_->useThirdChannel()) {
    thirdChooseButton_->setEnabled(true);
    thirdChannelEntry_->setText(QString::fromStdString(element_->thirdChannel()));
    thirdChannelSwitch_->setChecked(true);
  }
}

void IndicatorSettingsPanel::Apply() {
  const int selected = modePicker_->SelectedIndex();
  // No selection, as after loading an unknown mode, is saved as RoundedFrame.
  element_->SetMode(selected < 0 ? IndicatorElement::RoundedFrame : selected);
  element_->SetRollChannel(TextOf(*rollChannelEntry_));
  element_->SetPitchChannel(TextOf(*pitchChannelEntry_));
  element_->SetRollSign(Sign(*rollInvertSwitch_));
  element_->SetPitchSign(Sign(*pitchInvertSwitch_));
  element_->SetUseThirdChannel(false);
  // With the switch off, Apply clears the use flag and does not write the channel name.
  if (thirdChannelSwitch_->isChecked()) {
    element_->SetUseThirdChannel(true);
    element_->SetThirdChannel(TextOf(*thirdChannelEntry_));
  }
}

// Entries are checked in the order roll, pitch, third, and the first message found is returned; an
// empty string means that saving may go on. The third entry is checked whatever its switch says.
std::string IndicatorSettingsPanel::SaveRefusal() const {
  for (const QLineEdit* entry : {rollChannelEntry_, pitchChannelEntry_, thirdChannelEntry_}) {
    if (std::string refusal = EntryChecks::Text(*entry); !refusal.empty()) return refusal;
  }
  return {};
}

void IndicatorSettingsPanel::OnModeChanged() {
  // With no selection the mode is not touched until Apply.
  if (modePicker_->SelectedIndex() >= 0) element_->SetMode(modePicker_->SelectedIndex());
  element_->Layout();
  element_->Refresh();
}

void IndicatorSettingsPanel::Rebind() {
  // Without a source there is nothing to bind, and the element is only redrawn. Otherwise binding
  // comes before taking values, so that the values are read through the new channels.
  if (DataSource* own = element_->source()) {
    element_->BindSource(*own);
    element_->TakeValues(*own);
  }
  element_->Refresh();
}

void IndicatorSettingsPanel::OnChannel3Toggled(bool on) {
  element_->SetUseThirdChannel(on);
  thirdChooseButton_->setEnabled(on);
}
