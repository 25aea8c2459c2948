#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

// A settings attribute that is present but cannot be read; it makes the whole profile load fail.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A decimal integer: optional surrounding white space, an optional sign and digits, within the
// range of int. Anything else (also "12x", "", "1.0") is no integer.
std::optional<int> ParseDecimalInt(std::string_view text);

// `text` in double quotes for a message: a long text by its start and "…", cut between UTF-8
// characters, so no message grows with what a file holds.
std::string QuotedExcerpt(std::string_view text);

// The integer attribute `name` of `element`; `fallback` when it is missing or empty.
// Throws SettingsError when it is present but not a decimal integer.
int ReadIntSetting(const pugi::xml_node& element, const char* name, int fallback);

// Flags are written "1" and "0". Most read as true only when the text is exactly "1"...
bool ReadFlagSetting(const pugi::xml_node& element, const char* name);
// ...but a data source's `enabled` reads as false only when the text is exactly "0".
bool ReadEnabledSetting(const pugi::xml_node& element, const char* name);

inline const char* FlagText(bool flag) {
  return flag ? "1" : "0";
}

// Sets an attribute, adding it at the end when the element lacks it, so the order of existing
// attributes is kept.
void WriteSetting(pugi::xml_node element, const char* name, std::string_view value);
void WriteSetting(pugi::xml_node element, const char* name, int value);
