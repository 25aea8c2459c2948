/*
 * Decodes a name one UTF-8 sequence at a time and stops at the first that is malformed or not
 * white space; reaching the end, at once for "", means blank.
 */
#include "link/ProfileName.h"

#include "link/Utf8.h"

namespace {

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

bool IsBlankProfileName(std::string_view name) {
  while (!name.empty()) {
    const Utf8Sequence sequence = DecodeUtf8(name);
    if (sequence.length == 0 || !IsWhiteSpace(sequence.c)) return false;
    name.remove_prefix(sequence.length);
  }
  return true;
}
