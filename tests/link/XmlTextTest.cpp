// The characters a profile file can hold, and names from a datagram made fit for one.

#include "link/XmlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(XmlText, AllowsWhatXmlOneCanHold) {
  const struct {
    char32_t c;
    bool allowed;
  } cases[] = {{0x0, false},     {0x1, false},    {0x8, false},    {0x9, true},
               {0xA, true},      {0xB, false},    {0xD, true},     {0x1B, false},
               {0x1F, false},    {0x20, true},    {0x7F, true},    {0xD7FF, true},
               {0xD800, false},  {0xDFFF, false}, {0xE000, true},  {0xFFFD, true},
               {0xFFFE, false},  {0xFFFF, false}, {0x10000, true}, {0x10FFFF, true},
               {0x110000, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(XmlText::Allows(c.c), c.allowed) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(XmlText, StripDropsWhatXmlCannotHoldAndKeepsEveryOtherByte) {
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {"Speed", "Speed"},
      {"Sp\x01"
       "eed",
       "Speed"},
      {"\x1B[1mA", "[1mA"},
      {"a\tb\nc\rd", "a\tb\nc\rd"},
      {"X\xEF\xBF\xBEY\xEF\xBF\xBF", "XY"},  // U+FFFE, U+FFFF
      {"a\xED\xA0\x80z", "az"},              // a surrogate in UTF-8
      {"\xC3\x9C\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\x9C\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"a\xC3", "a\xC3"},            // cut: not ours to judge
      {"a\xC0\x81z", "a\xC0\x81z"},  // overlong U+0001: no character, kept
      {std::string("a\0b", 3), "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(XmlText::Strip(c.text), c.kept) << c.text;
}

}  // namespace
