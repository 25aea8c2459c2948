#pragma once

// Attribute names of the profile files and the profile index, in one place for the whole link.

// The root of a profile file.
inline constexpr char CurrentScreenAttribute[] = "currentScreen";
inline constexpr char AutoStartAttribute[] = "autoStart";
inline constexpr char LockedAttribute[] = "locked";
// The root of a profile file in the old single-source format.
inline constexpr char ListenPortAttribute[] = "listenPort";
inline constexpr char LegacyOptionAttribute[] = "legacyOption";

// A data source's element.
inline constexpr char SourceTypeAttribute[] = "type";
inline constexpr char SourceIdAttribute[] = "id";
inline constexpr char PortAttribute[] = "port";
inline constexpr char RetriesAttribute[] = "retries";
inline constexpr char EnabledAttribute[] = "enabled";
inline constexpr char DeviceIdAttribute[] = "deviceId";

// Screens, panes and display elements of the default screen.
inline constexpr char NameAttribute[] = "name";
inline constexpr char KindAttribute[] = "kind";
inline constexpr char WeightAttribute[] = "weight";
inline constexpr char CaptionAttribute[] = "caption";
inline constexpr char DecimalsAttribute[] = "decimals";
inline constexpr char FillColorAttribute[] = "fillColor";
inline constexpr char TextColorAttribute[] = "textColor";
inline constexpr char FrameColorAttribute[] = "frameColor";

// The profile index: the root's current profile and each entry's file and id (and NameAttribute).
inline constexpr char CurrentProfileAttribute[] = "current";
inline constexpr char FileAttribute[] = "file";
inline constexpr char ProfileIdAttribute[] = "profileId";
