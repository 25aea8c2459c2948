/*
 * Reads an integer attribute; pugixml gives "" for a missing one, so missing equals empty.
 */
#include "link/IntAttribute.h"

#include <string_view>

#include "link/SettingsText.h"

IntAttribute IntAttribute::Read(const pugi::xml_node& element, const char* name) {
  const std::string_view text = element.attribute(name).value();
  return IntAttribute{text.empty() ? std::nullopt : ParseDecimalInt(text), text.empty()};
}
