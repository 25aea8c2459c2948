#include "display/DisplayElementFactory.h"

#include "display/DisplayElement.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "display/ValueTileElement.h"
#include "display/VerticalBarElement.h"

std::unique_ptr<DisplayElement> DisplayElementFactory::Create(int code, pugi::xml_node settings,
                                                              PaneContainer& container) {
  std::unique_ptr<DisplayElement> element;
  switch (code) {
    // Kinds register here, one line each: case <code>: element = DisplayElement::Make<Kind>(...);
    // 4 and 5 bars, 11 state text, 16 input, 18 text list, 21 indicator.
    case HorizontalBarElement::TypeCode:
      element = DisplayElement::Make<HorizontalBarElement>(settings, container);
      break;
    case VerticalBarElement::TypeCode:
      element = DisplayElement::Make<VerticalBarElement>(settings, container);
      break;
    case StateTextElement::TypeCode:
      element = DisplayElement::Make<StateTextElement>(settings, container);
      break;
    case InputElement::TypeCode:
      element = DisplayElement::Make<InputElement>(settings, container);
      break;
    case TextListElement::TypeCode:
      element = DisplayElement::Make<TextListElement>(settings, container);
      break;
    case IndicatorElement::TypeCode:
      element = DisplayElement::Make<IndicatorElement>(settings, container);
      break;
    default:
      element = DisplayElement::Make<ValueTileElement>(settings, container);
      break;
  }
  element->SetKind(code);
  return element;
}
