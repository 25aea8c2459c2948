/*
 * Looks up a type code's maker and runs it, or builds a value tile when the lookup gives null.
 */
#include "display/DisplayElementFactory.h"

#include "display/DisplayElement.h"
#include "display/ElementKind.h"
#include "display/ValueTileElement.h"

std::unique_ptr<DisplayElement> DisplayElementFactory::Create(int code, pugi::xml_node settings,
                                                              PaneContainer& container) {
  // The kinds are listed once, in ElementKind::Offered.
  const ElementKind* kind = ElementKind::Find(code);
  std::unique_ptr<DisplayElement> element =
      kind != nullptr ? kind->make(settings, container)
                      : DisplayElement::Make<ValueTileElement>(settings, container);
  // Set after Initialize has read the settings, so a fallback tile still keeps the unclaimed code.
  element->SetKind(code);
  return element;
}
