#pragma once

// Attribute names of the display's sections in a profile file: screens, panes and display
// elements with the settings of every kind. The section names themselves are link/LinkTexts.h's.

// Shared by screens (name, kind), panes (weight) and elements.
inline constexpr char NameAttribute[] = "name";
inline constexpr char KindAttribute[] = "kind";
inline constexpr char WeightAttribute[] = "weight";

// Screens.
inline constexpr char OrientationAttribute[] = "orientation";

// Display elements.
inline constexpr char CaptionAttribute[] = "caption";
inline constexpr char DecimalsAttribute[] = "decimals";
inline constexpr char TextScaleAttribute[] = "textScale";
inline constexpr char SourceIdAttribute[] = "sourceId";
inline constexpr char FillColorAttribute[] = "fillColor";
inline constexpr char TextColorAttribute[] = "textColor";
inline constexpr char FrameColorAttribute[] = "frameColor";
inline constexpr char AltFillColorAttribute[] = "altFillColor";
inline constexpr char AltTextColorAttribute[] = "altTextColor";
inline constexpr char AltFrameColorAttribute[] = "altFrameColor";

// State text element (the texts are StateTextPrefix followed by their number).
inline constexpr char StateCountAttribute[] = "stateCount";
inline constexpr char DisplayOnlyAttribute[] = "displayOnly";

// Input element.
inline constexpr char InputModeAttribute[] = "inputMode";
inline constexpr char SendOptionAttribute[] = "sendOption";

// Range elements (the bands are these prefixes followed by their number).
inline constexpr char MinimumAttribute[] = "minimum";
inline constexpr char MaximumAttribute[] = "maximum";
inline constexpr char AbsoluteAttribute[] = "absolute";
inline constexpr char RangeOptionAttribute[] = "rangeOption";
inline constexpr char CentredAttribute[] = "centred";
inline constexpr char ThresholdCountAttribute[] = "thresholdCount";
inline constexpr char ReferenceChannelAttribute[] = "referenceChannel";
inline constexpr char PercentAttribute[] = "percent";
inline constexpr char BandColorAttributePrefix[] = "bandColor";
inline constexpr char ThresholdAttributePrefix[] = "threshold";

// Indicator element.
inline constexpr char IndicatorModeAttribute[] = "mode";
inline constexpr char RollChannelAttribute[] = "rollChannel";
inline constexpr char PitchChannelAttribute[] = "pitchChannel";
inline constexpr char PitchSignAttribute[] = "pitchSign";
inline constexpr char RollSignAttribute[] = "rollSign";
inline constexpr char UseThirdChannelAttribute[] = "useThirdChannel";
inline constexpr char ThirdChannelAttribute[] = "thirdChannel";
