#pragma once

// Named texts of the device link and the profile store.

// The device id that a source made in the program accepts until it is given another.
inline constexpr char DefaultDeviceId[] = "1";

// What DataSource::StateText shows for each link state.
inline constexpr char OffStateText[] = "Off";
inline constexpr char OnlineStateText[] = "Online";
inline constexpr char FailedStateText[] = "Failed";
inline constexpr char DeviceErrorStateText[] = "Device error";

// The error text of a source whose instrument refused a sentence.
inline constexpr char NckReplyText[] = "The instrument refused the last command";
inline constexpr char NrgReplyText[] = "The instrument does not know this client";

// Every sentence starts with "$" and the talker; the tail's four characters are placeholders that
// AddChecksum overwrites with "*", the two checksum digits and the 0 terminator.
inline constexpr char SentenceHead[] = "$BQ";
inline constexpr char SentenceTail[] = "*CC!";

// Messages of the receive worker that are not the system's own.
inline constexpr char PortOutOfRangeText[] = "The port must lie between 0 and 65535";
