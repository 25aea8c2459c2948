/*
 * Checks and repairs XML names by walking the text one decoded character at a time. Both public
 * functions step with NextChar, which moves the position forward on every call, so their loops
 * end. Bytes that do not decode reach the two character classes as U+FFFF, which neither accepts,
 * so they fail the check or turn into "_".
 */
#include "link/XmlName.h"

#include "link/Utf8.h"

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
  const Utf8Sequence sequence = DecodeUtf8(text.substr(pos));
  if (sequence.length == 0) {
    ++pos;
    return kInvalid;
  }
  pos += sequence.length;
  const bool surrogate = sequence.c >= 0xD800 && sequence.c <= 0xDFFF;
  // DecodeUtf8 passes surrogates as well formed, so they are refused here. The position is already
  // past the whole sequence: ED A0 80 (U+D800) becomes one "_", not three.
  return sequence.wellFormed && !surrogate ? sequence.c : kInvalid;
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
      // A space is in neither class, so it is dropped here: " a b" gives "_a_b", not "__a_b".
      if (IsNameChar(c)) result.append(name.substr(start, pos - start));
    } else if (IsNameChar(c)) {
      // Copies the original bytes, so nothing has to be encoded back to UTF-8.
      result.append(name.substr(start, pos - start));
    } else {
      result += '_';
    }
    first = false;
  }
  return result;
}
