#pragma once

#include <string>
#include <string_view>

// The characters a profile file can hold. The file is XML 1.0, which has no way at all to write a
// control character other than tab, line feed and carriage return, nor U+FFFE, U+FFFF or a
// surrogate: pugixml writes the first as a character reference ("&#1;") and the others raw, and
// strict XML readers then refuse the whole file. So no such character may reach one.
namespace XmlText {

// Whether XML 1.0 can hold the code point as a character.
bool Allows(char32_t c);

// The UTF-8 text without the characters XML 1.0 cannot hold, surrogates encoded in UTF-8
// included. Bytes that are no well-formed UTF-8 otherwise are kept as they came. Used on the names
// that arrive in datagrams before a page can offer them for a file.
std::string Strip(std::string_view utf8);

}  // namespace XmlText
