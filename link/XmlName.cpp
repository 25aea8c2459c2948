#include "link/XmlName.h"

#include <cstdint>

namespace {

bool IsNameStartChar(char32_t c) {
  return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Decodes one UTF-8 character at `pos` and advances `pos` past it. A malformed sequence yields
// U+FFFF (no name character) and advances by one byte.
char32_t NextChar(std::string_view text, std::size_t& pos) {
  constexpr char32_t kInvalid = 0xFFFF;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t first = byte(pos);
  if (first < 0x80) {
    ++pos;
    return first;
  }
  int length = 0;
  char32_t c = 0;
  char32_t minimum = 0;
  if ((first & 0xE0) == 0xC0) {
    length = 2, c = first & 0x1F, minimum = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, c = first & 0x0F, minimum = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, c = first & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return kInvalid;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kInvalid;
  }
  for (int i = 1; i < length; ++i) {
    std::uint8_t next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kInvalid;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += length;
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kInvalid;
  return c;
}

}  // namespace

bool IsValidXmlName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t pos = 0;
  if (!IsNameStartChar(NextChar(name, pos))) return false;
  while (pos < name.size()) {
    if (!IsNameChar(NextChar(name, pos))) return false;
  }
  return true;
}

std::string MakeValidXmlName(std::string_view name, std::string_view fallback) {
  if (name.empty()) return std::string(fallback);
  std::string result;
  result.reserve(name.size());
  std::size_t pos = 0;
  bool first = true;
  while (pos < name.size()) {
    std::size_t start = pos;
    char32_t c = NextChar(name, pos);
    if (first && !IsNameStartChar(c)) {
      // A character that may follow but not begin a name ("1st") keeps its place after a "_".
      result += '_';
      if (IsNameChar(c)) result.append(name.substr(start, pos - start));
    } else if (IsNameChar(c)) {
      result.append(name.substr(start, pos - start));
    } else {
      result += '_';
    }
    first = false;
  }
  return result;
}
