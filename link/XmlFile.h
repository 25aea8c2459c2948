#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <pugixml.hpp>

// Reading and writing the XML files of the data folder (the profile index and the profiles).

// A new document holding only the XML declaration (version 1.0, UTF-8).
std::unique_ptr<pugi::xml_document> NewXmlDocument();

// Parses the file. Throws ProfileError for a file that is not well-formed XML or larger than
// `maxSize`, std::system_error when it cannot be read.
std::unique_ptr<pugi::xml_document> ReadXmlFile(const std::filesystem::path& file,
                                                std::uintmax_t maxSize);

// Writes the whole document, indented, replacing the file atomically. Throws std::system_error.
void WriteXmlFile(const pugi::xml_document& document, const std::filesystem::path& file);

// Renames a file that could not be read to a free backup name beside it (its name plus
// UnreadableFileSuffix, then numbered) so that nothing overwrites it. Returns the backup's path;
// throws std::system_error when the file cannot be moved.
std::filesystem::path SetAsideUnreadable(const std::filesystem::path& file);
