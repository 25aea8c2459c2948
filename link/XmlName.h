#pragma once

#include <string>
#include <string_view>

// Element names of the profile files come from user input (source names, screen names of old
// files). Writing one that is not an XML name would make the whole file unreadable, so every such
// name is checked (or made valid) before it becomes a tag.

// True when `name` (UTF-8) is an XML 1.0 Name: a name start character followed by name
// characters. No namespace rules apply.
bool IsValidXmlName(std::string_view name);

// `name` made into a valid XML name: every space and every other character that may not stand at
// its place becomes "_", and a name that is empty becomes `fallback` (which must be valid).
std::string MakeValidXmlName(std::string_view name, std::string_view fallback);
