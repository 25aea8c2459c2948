#pragma once

#include <filesystem>
#include <string_view>

// Replaces `target` with `contents` so that a reader (or a crash) sees either the whole old file or
// the whole new one: a temporary file in the same folder is written, synced and renamed over the
// target. Throws std::system_error naming the target on any failure; the old file is then
// untouched and no temporary file is left behind. The new file keeps the permissions of the one it
// replaces; a new one gets those of a plain create (0666 less the umask).
// The temporary file is named "." + (the start of) the target's name + ".tmp-" (kTemporaryMark)
// + six characters.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

// Whether a file name is that of such a temporary file.
bool IsTemporaryFileName(std::string_view name);

// Removes the temporary files that a write cut short by a crash or a kill left in `folder` (plain
// files of that naming only). Run before anything in the folder is written; errors are ignored.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
