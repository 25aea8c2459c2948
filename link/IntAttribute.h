#pragma once

#include <optional>

#include <pugixml.hpp>

// The one reader of integer attributes in profile files: what the attribute `name` of an element
// holds, read as a decimal integer (see ParseDecimalInt). Callers choose what a missing or an
// unreadable value means for them.
struct IntAttribute {
  // Set when the text is a decimal integer within the range of int.
  std::optional<int> value;
  // The attribute is missing or its text is empty.
  bool empty = true;

  static IntAttribute Read(const pugi::xml_node& element, const char* name);

  int Or(int fallback) const { return value.value_or(fallback); }
  // There is text, but it is no integer.
  bool Unreadable() const { return !empty && !value; }
};
