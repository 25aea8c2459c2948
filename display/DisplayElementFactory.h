#pragma once

#include <memory>

#include <pugixml.hpp>

class DisplayElement;
class PaneContainer;

// The display element factory by type code: an offered kind (ElementKind) builds its own class,
// every code no kind claims builds a value tile. The element is built and initialised over
// `settings` (two-step construction), then its kind is set to `code`, so the element and its `kind`
// attribute carry the code asked for.
class DisplayElementFactory {
 public:
  static std::unique_ptr<DisplayElement> Create(int code, pugi::xml_node settings,
                                                PaneContainer& container);
};
