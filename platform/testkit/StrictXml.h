#pragma once

#include <string>

// Reads a whole document as a strict XML 1.0 reader does (QXmlStreamReader: it refuses a
// reference to a character XML cannot hold, a raw U+FFFE and malformed UTF-8). Returns the
// reader's error, or "" for a well-formed document.
std::string StrictXmlError(const std::string& document);
