#pragma once

#include "display/DisplayTexts.h"
#include "platform/NamedColors.h"

// ---- Element kinds: bars, state texts, input, text list, indicator -----------------------------

// The maximum a bar shows before its range is first formatted.
inline constexpr char DefaultMaximumText[] = "100";
// Colours of the first and the sixth threshold band a user adds (the others are fixed roles).
inline constexpr Color FirstBandColor = Colors::Yellow;
inline constexpr Color SixthBandColor = Colors::Purple;

// The prefix of a state's text attribute and of the text a state without one shows.
inline constexpr char StateTextPrefix[] = "stateText";

// Text list: how a record's line is put together.
inline constexpr char RecordSeparatorText[] = " ";
inline constexpr char RecordValueSuffix[] = "";
inline constexpr char NoteOpenText[] = "(";
inline constexpr char NoteCloseText[] = ")";
inline constexpr char NameValueSeparator[] = ": ";
inline constexpr char NoteValueSeparator[] = " ";
inline constexpr char TimeErrorText[] = "--:--:--";
inline constexpr char NumberErrorText[] = "---";
inline constexpr char RecordNumberFormat[] = "0.0";
// Most lines the history of a text list keeps.
inline constexpr int TextListHistoryLimit = 50;

// Indicator: the room reserved for a left pitch ladder label ("10" to "40").
inline constexpr char LadderLabelSample[] = "00";
