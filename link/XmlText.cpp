/*
 * Filters a text sequence by sequence, copying the bytes of allowed characters unchanged.
 */
#include "link/XmlText.h"

#include "link/Utf8.h"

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
    const Utf8Sequence sequence = DecodeUtf8(utf8.substr(at));
    if (!sequence.wellFormed) {
      // The length may be 0 here, and stepping by it would loop forever; one byte is kept and
      // decoding resumes at the next.
      kept += utf8[at++];
      continue;
    }
    if (Allows(sequence.c)) kept.append(utf8.substr(at, sequence.length));
    at += sequence.length;
  }
  return kept;
}

}  // namespace XmlText
