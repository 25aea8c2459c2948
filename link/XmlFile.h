#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <pugixml.hpp>

// Reading and writing the XML files of the data folder (the profile index and the profiles).

// The deepest element nesting a file may have. The files use five levels; a hand-made file nested
// deeper cannot be meant for us, and its indented save would grow with the square of its depth.
inline constexpr int MaxXmlDepth = 64;

// A new document holding only the XML declaration (version 1.0, UTF-8).
std::unique_ptr<pugi::xml_document> NewXmlDocument();

// Parses the file, comments included, in the encoding it declares (or its byte order mark shows).
// The document's declaration then says UTF-8, the encoding every save writes. Throws ProfileError
// for a file that is not well-formed XML, nested deeper than MaxXmlDepth or larger than `maxSize`,
// std::system_error when it cannot be read.
std::unique_ptr<pugi::xml_document> ReadXmlFile(const std::filesystem::path& file,
                                                std::uintmax_t maxSize);

// The deepest element nesting below the document (1 for a lone root); linear in its size.
int XmlDepth(const pugi::xml_node& node);

// Writes the whole document as UTF-8, replacing the file atomically; indented unless it is
// nested deeper than MaxXmlDepth, so its size stays linear in the document's. A plain file that
// already holds exactly that text is left as it is (no write, no sync). Throws
// std::system_error.
void WriteXmlFile(const pugi::xml_document& document, const std::filesystem::path& file);

// Renames a file that could not be read to a free backup name beside it (its name plus
// UnreadableFileSuffix, then numbered) so that nothing overwrites it. Returns the backup's path;
// throws std::system_error (with the file system's own reason) when the file cannot be moved.
std::filesystem::path SetAsideUnreadable(const std::filesystem::path& file);
