#pragma once

#include <string_view>

// The recording that profile 0 starts with: a header and a few rows of the four default channels,
// tab-separated. Playback loops over the rows and never returns the last line, so the last row
// repeats the first.
inline constexpr std::string_view SeedRecordingResource =
    "Channel1\tChannel2\tChannel3\tChannel4\n"
    "12.5\t40\t3.2\t180\n"
    "12.7\t41\t3.4\t182\n"
    "12.9\t43\t3.1\t185\n"
    "13.0\t44\t2.9\t184\n"
    "12.8\t42\t3.0\t181\n"
    "12.5\t40\t3.2\t180\n";
