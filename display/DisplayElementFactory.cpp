#include "display/DisplayElementFactory.h"

#include "display/DisplayElement.h"
#include "display/ValueTileElement.h"

std::unique_ptr<DisplayElement> DisplayElementFactory::Create(int code, pugi::xml_node settings,
                                                              PaneContainer& container) {
  std::unique_ptr<DisplayElement> element;
  switch (code) {
    // Kinds register here, one line each: case <code>: element = DisplayElement::Make<Kind>(...);
    // 4 and 5 bars, 11 state text, 16 input, 18 text list, 21 indicator.
    default:
      element = DisplayElement::Make<ValueTileElement>(settings, container);
      break;
  }
  element->SetKind(code);
  return element;
}
