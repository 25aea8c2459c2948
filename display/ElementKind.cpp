/*
 * Keeps a constant table that ties each kind code to its name, maker function and settings
 * captions. Offered exposes the whole table in order, and Find searches it by code, so both work
 * from the same rows.
 */
#include "display/ElementKind.h"

#include <algorithm>
#include <array>

#include "display/DisplayElement.h"
#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "display/ValueTileElement.h"
#include "display/VerticalBarElement.h"

namespace {

// Gives every element class a plain function of the one Maker type, so that makers of different
// classes fit in the same table.
template <class K>
std::unique_ptr<DisplayElement> Make(pugi::xml_node settings, PaneContainer& container) {
  return DisplayElement::Make<K>(settings, container);
}

// A row names only the captions that differ from the defaults in Captions, in that struct's field
// order, as designated initialisers require. The array size must grow with a new row; set too
// large, it would leave a zeroed row with a null maker.
const std::array<ElementKind, 9> kOffered = {{
    {ValueTileElement::NumberKind, NumberKindName, &Make<ValueTileElement>, {}},
    {ValueTileElement::PackedClockKind, ClockKindName, &Make<ValueTileElement>, {}},
    {ValueTileElement::SecondsClockKind, SecondsClockKindName, &Make<ValueTileElement>, {}},
    {HorizontalBarElement::TypeCode,
     HorizontalBarKindName,
     &Make<HorizontalBarElement>,
     {.scale = HorizontalScaleLabelText}},
    {VerticalBarElement::TypeCode,
     VerticalBarKindName,
     &Make<VerticalBarElement>,
     {.scale = VerticalScaleLabelText}},
    {IndicatorElement::TypeCode,
     IndicatorKindName,
     &Make<IndicatorElement>,
     {.channel = HeadingChannelLabelText,
      .chooseChannel = ChooseHeadingButtonText,
      .fixedCaption = IndicatorCaptionText,
      .showsDecimals = false,
      .showsColors = false}},
    {StateTextElement::TypeCode,
     StateTextKindName,
     &Make<StateTextElement>,
     {.showsDecimals = false}},
    {InputElement::TypeCode, InputKindName, &Make<InputElement>, {}},
    {TextListElement::TypeCode,
     TextListKindName,
     &Make<TextListElement>,
     {.decimals = LineCountLabelText}},
}};

}  // namespace

std::span<const ElementKind> ElementKind::Offered() {
  return kOffered;
}

const ElementKind* ElementKind::Find(int code) {
  const auto found = std::find_if(kOffered.begin(), kOffered.end(),
                                  [code](const ElementKind& kind) { return kind.code == code; });
  // The pointer refers into the constant table and stays valid for the rest of the run. If two
  // rows shared a code, the first would win.
  return found == kOffered.end() ? nullptr : &*found;
}
