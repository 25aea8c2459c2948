#pragma once

#include <memory>

#include <pugixml.hpp>

class PaneContainer;
class ScreenHost;

// The screen factory by layout kind: 0 uniform, 1 rows, 2 columns, every other value uniform.
// The screen is built (loaded and arranged) over `section`, then its kind is set to `kind`.
// Throws std::invalid_argument when `section` is not an XML element.
class PaneContainerFactory {
 public:
  static std::unique_ptr<PaneContainer> Create(int kind, pugi::xml_node section, ScreenHost& page);
};
