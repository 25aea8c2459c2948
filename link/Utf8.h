#pragma once

#include <cstddef>
#include <string_view>

// One UTF-8 sequence at the start of a text.
struct Utf8Sequence {
  // Bytes the sequence takes; 0 when the bytes there start none (a stray or cut byte).
  std::size_t length = 0;
  char32_t c = 0;
  // False for an overlong form or a code point past U+10FFFF. Surrogates decode like any other
  // code point: callers that refuse them check for them.
  bool wellFormed = false;
};

Utf8Sequence DecodeUtf8(std::string_view text);
