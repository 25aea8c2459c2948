#pragma once

// Named texts of the device link and the profile store.

// The device id that a source made in the program accepts until it is given another.
inline constexpr char DefaultDeviceId[] = "1";

// What DataSource::StateText shows for each link state.
inline constexpr char OffStateText[] = "Off";
inline constexpr char OnlineStateText[] = "Online";
inline constexpr char FailedStateText[] = "Failed";
inline constexpr char DeviceErrorStateText[] = "Device error";
// Between a failed state's text and the reason of the failure ("Failed: Address already in use").
inline constexpr char StateReasonSeparator[] = ": ";

// The error text of a source whose instrument refused a sentence.
inline constexpr char NckReplyText[] = "The instrument refused the last command";
inline constexpr char NrgReplyText[] = "The instrument does not know this client";

// Every sentence starts with "$" and the talker; the tail's four characters are placeholders that
// AddChecksum overwrites with "*", the two checksum digits and the 0 terminator.
inline constexpr char SentenceHead[] = "$BQ";
inline constexpr char SentenceTail[] = "*CC!";

// Messages of the receive worker that are not the system's own.
inline constexpr char PortOutOfRangeText[] = "The port must lie between 0 and 65535";

// ---- Profile files and the profile index ----

// Element names of the profile file. New screens, panes and elements are named by their prefix
// followed by a decimal number ("PaneTag0", "ElementTag1"); the default screen by ScreenTag alone.
inline constexpr char ConfigTag[] = "Config";
inline constexpr char SourcesTag[] = "Sources";
inline constexpr char ScreensTag[] = "Screens";
inline constexpr char ScreenTag[] = "ScreenTag";
inline constexpr char PaneTag[] = "PaneTag";
inline constexpr char ElementTag[] = "ElementTag";

// Content of a new profile: one source and one screen of two panes with two value tiles each.
inline constexpr char DefaultSourceName[] = "Instrument";
inline constexpr int DefaultSourcePort = 50005;
inline constexpr char DefaultScreenName[] = "Main";
inline constexpr const char* DefaultChannelNames[4] = {"Channel1", "Channel2", "Channel3",
                                                       "Channel4"};
// Colour texts (#AARRGGBB) of the elements of the default screen: the texts of the named colours
// DefaultFillColor (black), DefaultTextColor (white) and DefaultFrameColor (grey).
inline constexpr char DefaultFillColorText[] = "#FF000000";
inline constexpr char DefaultTextColorText[] = "#FFFFFFFF";
inline constexpr char DefaultFrameColorText[] = "#FF808080";

// The profile index and the files it names, all in the data folder.
inline constexpr char ProfileIndexFileName[] = "profiles.xml";
inline constexpr char ProfileEntryTag[] = "ProfileEntry";
inline constexpr char ProfileFilePrefix[] = "Quillet";
inline constexpr char ProfileFileExtension[] = ".xml";
inline constexpr char DefaultProfileName[] = "Default";
inline constexpr char DefaultProfileFileName[] = "Quillet0.xml";
inline constexpr char CopySuffix[] = " copy";
// A file that exists but cannot be read is kept under its name plus this suffix (and a number
// when such a backup exists already) before a default takes its place.
inline constexpr char UnreadableFileSuffix[] = ".unreadable";

// Messages of the profile store, each followed by the details of the failure; a load message
// joins them with spaces.
inline constexpr char ProfileUnreadableText[] = "The profile file could not be read: ";
inline constexpr char ProfileIndexUnreadableText[] = "The profile list could not be read: ";
inline constexpr char UnreadableKeptText[] = "The unreadable file was kept as ";
inline constexpr char UnreadableNotMovedText[] =
    "The unreadable file could not be set aside and was left as it was: ";
inline constexpr char UnreadableNotSavedText[] =
    "The profile file could not be read and is kept as it is: changes are not saved until it is "
    "loaded again.";
inline constexpr char IndexNotSavedText[] =
    "The profile list could not be read and is kept as it is: changes to it are not saved until "
    "the next start.";
inline constexpr char DefaultNotWrittenText[] = "The default content could not be written: ";
inline constexpr char ProfileFileMissingText[] = "The profile file is missing: ";
inline constexpr char DefaultInItsPlaceText[] = "A default profile takes its place.";
inline constexpr char InvalidSourceNameText[] =
    "A source name must start with a letter or \"_\" and hold only letters, digits, \"_\", \"-\" "
    "and \".\": ";
inline constexpr char InvalidScreenTagText[] = "Not a valid screen element name: ";
inline constexpr char ProfileNotLoadedText[] = "The profile has not been loaded";
inline constexpr char NoFreeProfileIdText[] = "No free profile id is left";
inline constexpr char IndexWithoutProfilesText[] = "it lists no profile";
inline constexpr char ProfileNotListedText[] = "The profile is not in the profile list";
inline constexpr char BlankProfileNameText[] = "A profile needs a name";
inline constexpr char FileTooLargeText[] = "The file is too large: ";
inline constexpr char TooDeepText[] = "elements are nested deeper than the format allows, at most ";

// Recordings: tab-separated rows in RecordingFilePrefix + profile id + RecordingFileExtension.
inline constexpr char RecordingFilePrefix[] = "Recording";
inline constexpr char RecordingFileExtension[] = ".tsv";
inline constexpr char RecordingWriteMode[] = "w";
inline constexpr char RecordingSeparator = '\t';
// ---- end of profile texts ----
