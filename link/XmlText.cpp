#include "link/XmlText.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence at the start of `text`, with its code point in `c`; 0 when the
// bytes there are no well-formed sequence (a stray or cut byte, an overlong form). Surrogates
// decode like any other code point: they are what Strip must find.
std::size_t Decode(std::string_view text, char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t first = byte(0);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (first < 0x80) {
    c = first;
    return 1;
  }
  if ((first & 0xE0) == 0xC0) {
    length = 2, c = first & 0x1F, minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, c = first & 0x0F, minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, c = first & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  return c < minimum || c > 0x10FFFF ? 0 : length;
}

}  // namespace

namespace XmlText {

bool Allows(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string Strip(std::string_view utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t c = 0;
    const std::size_t length = Decode(utf8.substr(at), c);
    if (length == 0) {
      kept += utf8[at++];
      continue;
    }
    if (Allows(c)) kept.append(utf8.substr(at, length));
    at += length;
  }
  return kept;
}

}  // namespace XmlText
