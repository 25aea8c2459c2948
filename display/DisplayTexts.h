#pragma once

// Named texts and colour texts of the live display. Engineers of other parts of the display
// append their own constants in their own block below.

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

// The channel name and caption of an element that a pane adds.
inline constexpr char DefaultCaptionText[] = "Channel";

// Number placeholders: a digit, the decimal point of a number pattern, and the mark of a missing
// digit (also the remove button's text of the editors).
inline constexpr char ZeroText[] = "0";
inline constexpr char DecimalPoint[] = ".";
inline constexpr char RemoveButtonText[] = "-";

// Colours of an element's view and a screen's gaps.
inline constexpr char ScreenBackgroundColorText[] = "#FF8E106E";
inline constexpr char DefaultElementFrameColorText[] = "#FFE13131";
inline constexpr char CanvasBackgroundColorText[] = "#FFFDFCFC";

// The secondary colour set of an element whose alt colours are not set: light on dark.
inline constexpr char DefaultAltFillColorText[] = "#FF000000";
inline constexpr char DefaultAltTextColorText[] = "#FFFFBF00";
inline constexpr char DefaultAltFrameColorText[] = "#FF303030";

// The platform on which a double tap on a locked display asks to unlock; the second gesture asks
// on every platform. The desktop stand-in answers "Desktop", so only the device does it.
inline constexpr char LockedTapPlatform[] = "iOS";
inline constexpr char RuntimePlatformName[] = "Desktop";

// Sent by nobody in the application; every element answers it for its whole life.
inline constexpr char ElementRefreshMessage[] = "ElementRefreshMessage";

// Text of every element kind, and the sample whose measured size drives a value's text size.
inline constexpr char ElementTypefaceFamily[] = "DejaVu Sans";
inline constexpr char SampleText[] = "00000.0";

// ---- Value tile ---------------------------------------------------------------------------------

// Clock texts of a packed integer: the last two digits are seconds, the two before them minutes,
// the leading digits (at least one) hours or minutes.
inline constexpr char ClockSeparator[] = ":";
inline constexpr char LongClockPattern[] = "#0:00:00";
inline constexpr char ShortClockPattern[] = "#0:00";
// Completes the empty-value placeholder of the clock kinds ("-" + this).
inline constexpr char ClockPlaceholderTail[] = ":--";
