/*
 * Takes the sequence length and the smallest code point that length may encode from the lead byte,
 * then folds in six bits from each continuation byte.
 */
#include "link/Utf8.h"

#include <cstdint>

Utf8Sequence DecodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(0);
  if (first < 0x80) return {1, first, true};
  std::size_t length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, c = first & 0x1F, minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, c = first & 0x0F, minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, c = first & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  if (length > text.size()) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // C0 80 gives c = 0, below the minimum 0x80, so it returns length 2 but not well formed.
  return {length, c, c >= minimum && c <= 0x10FFFF};
}
