/*
 * Converts settings between XML attributes and values. Reading a number is strict: an empty one
 * gives the fallback, a malformed one throws with an excerpt of the text. The two flag readers
 * never fail, as each compares with one exact text.
 */
#include "link/SettingsText.h"

#include "link/IntAttribute.h"

#include <cctype>
#include <charconv>

std::optional<int> ParseDecimalInt(std::string_view text) {
  auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // from_chars accepts "-" but not "+", so the plus is removed by hand; without this test "+-5"
    // would pass as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Refuses both a number out of int's range and trailing characters, as in "12px".
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string QuotedExcerpt(std::string_view text) {
  constexpr std::size_t kMaxExcerpt = 40;
  if (text.size() <= kMaxExcerpt) return "\"" + std::string(text) + "\"";
  // The loop below backs off UTF-8 continuation bytes: a two-byte character at 39 and 40 moves the
  // cut to 39.
  std::size_t end = kMaxExcerpt;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return "\"" + std::string(text.substr(0, end)) + "\u2026\"";
}

int ReadIntSetting(const pugi::xml_node& element, const char* name, int fallback) {
  const IntAttribute read = IntAttribute::Read(element, name);
  if (read.value) return *read.value;
  if (read.empty) return fallback;
  throw SettingsError("The setting " + std::string(name) + " of " + QuotedExcerpt(element.name()) +
                      " is not a whole number: " + QuotedExcerpt(element.attribute(name).value()));
}

bool ReadFlagSetting(const pugi::xml_node& element, const char* name) {
  // A missing attribute reads as empty text, so it means false here but true in
  // ReadEnabledSetting.
  return std::string_view(element.attribute(name).value()) == "1";
}

bool ReadEnabledSetting(const pugi::xml_node& element, const char* name) {
  return std::string_view(element.attribute(name).value()) != "0";
}

void WriteSetting(pugi::xml_node element, const char* name, std::string_view value) {
  pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) attribute = element.append_attribute(name);
  // The copy supplies the closing 0 that a view need not have.
  attribute.set_value(std::string(value).c_str());
}

void WriteSetting(pugi::xml_node element, const char* name, int value) {
  WriteSetting(element, name, std::to_string(value));
}
