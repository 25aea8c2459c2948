#pragma once

#include "platform/drawing/NamedColors.h"

// Named texts and colours of the element settings pages: the settings page, its kind panels and
// the colour and text pickers. Shared buttons and alert titles, and the offered kinds' names and
// field labels (read with the kind table, ElementKind), are the display's (DisplayTexts.h).

// ---- Colour picker ----------------------------------------------------------------------------
inline constexpr char RedChannelText[] = "R";
inline constexpr char GreenChannelText[] = "G";
inline constexpr char BlueChannelText[] = "B";
inline constexpr char StepDownButtonText[] = "<";
inline constexpr char StepUpButtonText[] = ">";
// What assistive tools call a channel, whose row shows only its letter, and the ends of its step
// buttons' names ("Red step down").
inline constexpr char RedChannelName[] = "Red";
inline constexpr char GreenChannelName[] = "Green";
inline constexpr char BlueChannelName[] = "Blue";
inline constexpr char StepDownAccessibleName[] = " step down";
inline constexpr char StepUpAccessibleName[] = " step up";
// A row takes the colour of its channel's name; any other name is drawn in BlueColor.
inline constexpr Color RedChannelColor = Colors::Red;
// The level as 0 to 255.
inline constexpr char LevelNumberPattern[] = "0";
// The step buttons move to the next multiple of this (the top is 255, not 256).
inline constexpr int LevelStep = 32;
inline constexpr char PreviewBorderColorText[] = "#FF000000";

// ---- Text picker ------------------------------------------------------------------------------
inline constexpr char TextPickerTitle[] = "Choose a channel";

// ---- Kind panels ------------------------------------------------------------------------------
inline constexpr char StateCountLabelText[] = "Number of states";
inline constexpr char DisplayOnlyLabelText[] = "Display only";
inline constexpr char StateSendOptionLabelText[] = "Send channel command";
inline constexpr char StateRowLabelPrefix[] = "State ";
// Every state row's label carries this object name.
inline constexpr char StateRowLabelObjectName[] = "stateLabel";
inline constexpr char InputModeLabelText[] = "Input mode";

// Threshold panel.
inline constexpr char MaximumLabelText[] = "Maximum";
inline constexpr char MinimumLabelText[] = "Minimum";
inline constexpr char AbsoluteLabelText[] = "Magnitude";
inline constexpr char ReverseLabelText[] = "Right to left";
inline constexpr char VerticalReverseLabelText[] = "Top to bottom";
inline constexpr char CentredLabelText[] = "From the middle";
inline constexpr char AddBandAccessibleName[] = "Add band";
inline constexpr char RemoveBandAccessibleName[] = "Remove band";
inline constexpr char BandCountClosingText[] = " bands";
inline constexpr char PercentLabelText[] = "Percent of a channel";
inline constexpr char ChooseReferenceButtonText[] = "Choose reference channel";
// The reference entry's accessible name: what it holds, not what the button beside it does.
inline constexpr char ReferenceChannelName[] = "Reference channel";
inline constexpr char ThresholdHeaderText[] = "Threshold";
// The colour column's header is the same literal as the band colour attributes' prefix.
inline constexpr char BandColorHeaderText[] = "bandColor";

// Indicator panel.
inline constexpr char FrameModeLabelText[] = "Frame style";
inline constexpr char RollChannelLabelText[] = "Roll channel";
inline constexpr char PitchChannelLabelText[] = "Pitch channel";
inline constexpr char ThirdChannelLabelText[] = "Third channel";
inline constexpr char InvertLabelText[] = "Invert";
inline constexpr char ThirdChannelSwitchLabelText[] = "Show";
inline constexpr char ChooseRollButtonText[] = "Choose roll channel";
inline constexpr char ChoosePitchButtonText[] = "Choose pitch channel";
inline constexpr char ChooseThirdButtonText[] = "Choose third channel";

// A panel built over an element of the wrong kind.
inline constexpr char PanelKindErrorText[] = "The settings panel does not fit the element's kind: ";

// ---- Element settings page --------------------------------------------------------------------
inline constexpr char SettingsTitlePrefix[] = "Settings: ";
inline constexpr char SaveSettingsButtonText[] = "Save";
inline constexpr char SourceLabelText[] = "Data source";
inline constexpr char KindLabelText[] = "Kind";
inline constexpr char CustomCaptionLabelText[] = "Own caption";
inline constexpr char FillColorLabelText[] = "Background";
inline constexpr char TextColorLabelText[] = "Text";
inline constexpr char FrameColorLabelText[] = "Frame";
inline constexpr char FillColorTitle[] = "Background colour";
inline constexpr char TextColorTitle[] = "Text colour";
inline constexpr char FrameColorTitle[] = "Frame colour";
inline constexpr char PreviewLabelText[] = "Preview";
inline constexpr char SettingsBackgroundColorText[] = "#FFE3F0EE";
inline constexpr char GroupBorderColorText[] = "#FF7A9E98";
inline constexpr char SwatchBorderColorText[] = "#FF000000";
inline constexpr int PreviewTimerMs = 500;

// Save could not put the element in place (its screen or element is gone).
inline constexpr char ElementGoneText[] = "The element is no longer on its screen.";
