#pragma once

#include <filesystem>
#include <string_view>

// Replaces `target` with `contents` so that a reader (or a crash) sees either the whole old file or
// the whole new one: a temporary file in the same folder is written, synced and renamed over the
// target. Throws std::system_error naming the target on any failure; the old file is then
// untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);
