#pragma once

// Attribute names of the profile files and the profile index, in one place for the whole link.
// In a namespace of their own: the display names its attributes alike.
namespace LinkAttribute {

// The root of a profile file.
inline constexpr char CurrentScreen[] = "currentScreen";
inline constexpr char AutoStart[] = "autoStart";
inline constexpr char Locked[] = "locked";
// The root of a profile file in the old single-source format.
inline constexpr char ListenPort[] = "listenPort";
inline constexpr char LegacyOption[] = "legacyOption";

// A data source's element.
inline constexpr char SourceType[] = "type";
inline constexpr char SourceId[] = "id";
inline constexpr char Port[] = "port";
inline constexpr char Retries[] = "retries";
inline constexpr char Enabled[] = "enabled";
inline constexpr char DeviceId[] = "deviceId";

// Screens, panes and display elements of the default screen.
inline constexpr char Name[] = "name";
inline constexpr char Kind[] = "kind";
inline constexpr char Weight[] = "weight";
inline constexpr char Caption[] = "caption";
inline constexpr char Decimals[] = "decimals";
inline constexpr char FillColor[] = "fillColor";
inline constexpr char TextColor[] = "textColor";
inline constexpr char FrameColor[] = "frameColor";

// The profile index: the root's current profile and each entry's file and id (and Name).
inline constexpr char CurrentProfile[] = "current";
inline constexpr char File[] = "file";
inline constexpr char ProfileId[] = "profileId";

}  // namespace LinkAttribute
