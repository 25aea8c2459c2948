#pragma once

#include "platform/drawing/NamedColors.h"
#include "platform/drawing/Paint.h"

// Named texts and colour texts of the live display, one block per part of the display: screens,
// panes and elements, the value tile, the main page, the element kinds, the kinds as the settings
// page offers them, the element command page.

// ---- Screens, panes and display elements ------------------------------------------------------

// ScreenTag, PaneTag and ElementTag (names of new sections) are the profile's: link/LinkTexts.h.

// The name a screen holds before its section is read; never shown.
inline constexpr char UnloadedScreenName[] = "Screen";

// Alerts of the live display.
inline constexpr char ErrorAlertTitle[] = "Error";
inline constexpr char AcknowledgeButtonText[] = "OK";
inline constexpr char ScreenLoadErrorText[] = "The screen could not be loaded: ";
inline constexpr char ElementLoadErrorText[] = "The display element ";
inline constexpr char ElementLoadErrorSeparator[] = " could not be loaded: ";
// The message of a page's error alert when what failed gave no message of its own.
inline constexpr char UnknownErrorText[] = "An unexpected error occurred.";

// A page refuses to save an entry whose text cannot be stored: "<entry's name><refusal>".
inline constexpr char EntryRefusedTitle[] = "Cannot save";
inline constexpr char NotANumberText[] = " is not a number.";
inline constexpr char NotAPositiveNumberText[] = " is not a number greater than 0.";
inline constexpr char NotAWholeNumberText[] = " is not a whole number.";
// "<entry's name><RefusedSaveText><character><RefusedEndText>"; the character is named as the
// command page names it.
inline constexpr char RefusedSaveText[] = " cannot be saved, as it holds ";

// The channel name and caption of an element that a pane adds.
inline constexpr char DefaultCaptionText[] = "Channel";

// Number placeholders: a digit, the decimal point of a number pattern, and the mark of a missing
// digit (also the remove button's text of the editors).
inline constexpr char ZeroText[] = "0";
inline constexpr char DecimalPoint[] = ".";
inline constexpr char RemoveButtonText[] = "-";
// The add button of the band table and of the editors.
inline constexpr char AddButtonText[] = "+";

// Colours of an element's view and a screen's gaps.
inline constexpr char ScreenBackgroundColorText[] = "#FF8E106E";
inline constexpr char DefaultElementFrameColorText[] = "#FFE13131";
inline constexpr char CanvasBackgroundColorText[] = "#FFFDFCFC";

// The secondary colour set of an element whose alt colours are not set: light on dark.
inline constexpr char DefaultAltFillColorText[] = "#FF000000";
inline constexpr char DefaultAltTextColorText[] = "#FFFFBF00";
inline constexpr char DefaultAltFrameColorText[] = "#FF303030";

// The platform on which a double tap on a locked display asks to unlock; the second gesture asks
// on every platform. The desktop stand-in is not the device, so it never does.
inline constexpr char LockedTapPlatform[] = "iOS";

// Text of every element kind, and the sample whose measured size drives a value's text size.
inline constexpr char ElementTypefaceFamily[] = "DejaVu Sans";
// The surface an element draws on and takes taps on.
inline constexpr char ElementCanvasObjectName[] = "elementCanvas";
inline constexpr char SampleText[] = "00000.0";

// ---- Value tile ---------------------------------------------------------------------------------

// Clock texts of a packed integer: the last two digits are seconds, the two before them minutes,
// the leading digits (at least one) hours or minutes.
inline constexpr char ClockSeparator[] = ":";
inline constexpr char LongClockPattern[] = "#0:00:00";
inline constexpr char ShortClockPattern[] = "#0:00";
// Completes the empty-value placeholder of the clock kinds ("-" + this).
inline constexpr char ClockPlaceholderTail[] = ":--";

// Why reading an element's settings stopped (after ElementLoadErrorSeparator).
inline constexpr char NotAnElementText[] = "the settings are not an XML element";
inline constexpr char UnreadableIntegerText[] = "missing or not a whole number: ";

// The two font styles every element kind shares with ElementTypefaceFamily.
inline constexpr TypefaceStyle CaptionFontStyle = TypefaceStyle::Normal;
inline constexpr TypefaceStyle ValueFontStyle = TypefaceStyle::Bold;

// ---- Main display page and start-up ------------------------------------------------------------

inline constexpr char MainPageTitle[] = "Quillet";

// Toolbar: the primary items choose a screen and step to the next one (previous screen has no
// item); the screen menu's item shows ScreensTag (link/LinkTexts.h).
inline constexpr char ChooseScreenItemText[] = "Go to…";
inline constexpr char NextScreenItemText[] = "Next";
inline constexpr char SourcesItemText[] = "Sources";
inline constexpr char LockItemText[] = "Lock";
// The colour-set item names the set that its next press switches to.
inline constexpr char PrimaryColorSetText[] = "Day colours";
inline constexpr char SecondaryColorSetText[] = "Night colours";

// Buttons shared by the alerts and sheets of every page.
inline constexpr char ConfirmButtonText[] = "OK";
inline constexpr char CancelButtonText[] = "Cancel";
inline constexpr char AlertButtonText[] = "OK";
inline constexpr char AcceptButtonText[] = "Yes";
inline constexpr char RejectButtonText[] = "No";
// Object names of the cancel and confirm (save) toolbar items of every editing page.
inline constexpr char CancelItemObjectName[] = "cancelItem";
inline constexpr char SaveItemObjectName[] = "saveItem";

// Sheets and alerts of the screen commands, the lock and the unlock.
inline constexpr char ChooseScreenTitle[] = "Show screen";
inline constexpr char ScreenMenuTitle[] = "Screens";
inline constexpr char NewScreenText[] = "New screen";
inline constexpr char EditScreenText[] = "Edit screen";
inline constexpr char DeleteScreenText[] = "Delete screen";
inline constexpr char ConfirmTitleText[] = "Please confirm";
inline constexpr char LastScreenText[] = "The only screen cannot be deleted.";
inline constexpr char DeleteScreenQuestionText[] = "Delete the shown screen?";
inline constexpr char LockInfoText[] =
    "The display is now locked. To unlock it, press and hold a display element.";
inline constexpr char UnlockQuestionText[] = "Unlock the display?";

// Status line: "<screen><separator><profile><suffix>"; every list of values switches between the
// plain and the decorated form, so a steady blink shows that values arrive. Each decoration is
// alike on both sides, so the centred text stands still while it blinks.
inline constexpr char StatusNameSeparator[] = " · ";
inline constexpr char StatusSuffixText[] = "";
inline constexpr char TitlePrefixText[] = "● ";
inline constexpr char TitleSuffixText[] = " ●";
inline constexpr char MessagePrefixText[] = "» ";
inline constexpr char MessageSuffixText[] = " «";
// A transient message lasts this many lists of values.
inline constexpr int MessageListCount = 20;
// Behind the status line and the screens.
inline constexpr char StatusStackColorText[] = "#FF3265D4";
// The status line before the first tick: red with white text.
inline constexpr char StatusLineColorText[] = "#FFFF0000";
inline constexpr char StatusLineTextColorText[] = "#FFFFFFFF";

// Object names of the page's parts.
inline constexpr char StatusLineObjectName[] = "statusLine";
inline constexpr char ScreenStackObjectName[] = "screenStack";
inline constexpr char ChooseScreenItemObjectName[] = "chooseScreenItem";
inline constexpr char NextScreenItemObjectName[] = "nextScreenItem";
inline constexpr char ScreensItemObjectName[] = "screensItem";
inline constexpr char SourcesItemObjectName[] = "sourcesItem";
inline constexpr char ColorSetItemObjectName[] = "colorSetItem";
inline constexpr char LockItemObjectName[] = "lockItem";
// Hub messages: display/HubMessages.h.
// ---- end of main display page ----

// ---- Element kinds: bars, state texts, input, text list, indicator -----------------------------

// Joins the parts of a text list's line and follows each record name in the status message
// (shared with the settings pages' texts).
inline constexpr char SeparatorText[] = " ";
// The maximum a bar shows before its range is first formatted.
inline constexpr char DefaultMaximumText[] = "100";
// Colours of the first and the sixth threshold band a user adds (the others are fixed roles).
inline constexpr Color FirstBandColor = Colors::Yellow;
inline constexpr Color SixthBandColor = Colors::Purple;
// The prefix of a state's text attribute and of the text a state without one shows.
inline constexpr char StateTextPrefix[] = "stateText";
// Text list: the parts of a record's line (a note is NoteOpenText, the field, StatusSuffixText).
inline constexpr char RecordValueSuffix[] = "";
inline constexpr char NoteOpenText[] = "";
inline constexpr char NameValueSeparator[] = ": ";
inline constexpr char NoteValueSeparator[] = " ";
inline constexpr char TimeErrorText[] = "--:--:--";
inline constexpr char NumberErrorText[] = "---";
inline constexpr char RecordNumberFormat[] = "0.0";
// Most lines the history of a text list keeps.
inline constexpr int TextListHistoryLimit = 50;
// Indicator: the room reserved for a left pitch ladder label ("10" to "40").
inline constexpr char LadderLabelSample[] = "00";
// ---- end of element kinds ----

// ---- Element kinds as the element settings page offers them (ElementKind) --------------------

// The names of the offered kinds, in the kind picker's order.
inline constexpr char NumberKindName[] = "Number";
inline constexpr char ClockKindName[] = "Clock (h:mm:ss)";
inline constexpr char SecondsClockKindName[] = "Clock (seconds)";
inline constexpr char HorizontalBarKindName[] = "Horizontal bar";
inline constexpr char VerticalBarKindName[] = "Vertical bar";
inline constexpr char IndicatorKindName[] = "Attitude indicator";
inline constexpr char StateTextKindName[] = "State text";
inline constexpr char InputKindName[] = "Input";
inline constexpr char TextListKindName[] = "Text list";
// The labels of the settings page's fields that change with the kind.
inline constexpr char ChannelLabelText[] = "Channel";
inline constexpr char ChooseChannelButtonText[] = "Choose channel";
inline constexpr char HeadingChannelLabelText[] = "Heading channel";
inline constexpr char ChooseHeadingButtonText[] = "Choose heading channel";
inline constexpr char DecimalsLabelText[] = "Decimals";
inline constexpr char LineCountLabelText[] = "Lines";
inline constexpr char ScaleLabelText[] = "Text scale";
inline constexpr char HorizontalScaleLabelText[] = "Text scale (bar)";
inline constexpr char VerticalScaleLabelText[] = "Text scale (column)";
// The caption every indicator shows (its own channel is its heading).
inline constexpr char IndicatorCaptionText[] = "Attitude";
// ---- end of element kinds as offered ----

// ---- Element command page ----------------------------------------------------------------------

inline constexpr char InputCommandTitle[] = "Send a value";
inline constexpr char StateCommandTitle[] = "Set a state";
// Names the page for assistive tools: its title, this, and the element as its tile is heard.
inline constexpr char CommandPageNameSeparator[] = ", ";
// The toolbar item closes the page and opens the element's settings; the bottom button only
// closes it.
inline constexpr char CommandSettingsItemText[] = "Settings";
inline constexpr char CommandSettingsItemObjectName[] = "settingsItem";
inline constexpr char CommandCloseButtonText[] = "Close";
inline constexpr char ChannelPlaceholderText[] = "Channel";
inline constexpr char SendButtonText[] = "Send";
// Labels the send option here and on the input element's settings panel alike.
inline constexpr char SendOptionLabelText[] = "Send channel command";
// The entry's accessible name (it has no text of its own).
inline constexpr char ValueEntryName[] = "Value";
// A text that would change a command sentence's structure is refused: "<what><character>."
inline constexpr char CommandRefusedTitle[] = "Cannot send";
inline constexpr char RefusedValueText[] = "The value cannot be sent, as it holds ";
inline constexpr char RefusedChannelText[] = "The channel name cannot be sent, as it holds ";
inline constexpr char RefusedLineBreakName[] = "a line break";
inline constexpr char RefusedZeroByteName[] = "a zero byte";
// Followed by the character's code in four or more hexadecimal digits ("the character U+001B").
inline constexpr char RefusedCharacterPrefix[] = "the character U+";
inline constexpr char RefusedEndText[] = ".";
inline constexpr Color CommandPageColor = Color::FromRgba(227, 240, 238);
// The buttons' face; their text is DefaultTextColor, as are the frames' outlines.
inline constexpr Color CommandButtonColor = Color::FromRgba(47, 111, 106);
inline constexpr int CommandButtonPointSize = 16;
// ---- end of element command page ----
