/*
 * Looks a kind's code up in a constant table and calls the factory found there, which builds the
 * matching panel over the working copy; a code without a row gives null.
 */
#include "element_settings/ElementKindPanels.h"

#include <algorithm>
#include <array>

#include "display/HorizontalBarElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "display/VerticalBarElement.h"
#include "element_settings/IndicatorSettingsPanel.h"
#include "element_settings/InputSettingsPanel.h"
#include "element_settings/StateTextSettingsPanel.h"
#include "element_settings/ThresholdSettingsPanel.h"

namespace {

// A constructor has no address, so each panel class gets this function for the table to point to.
template <class P>
ElementSettingsPanel* MakePanel(DisplayElement& copy, PlatformServices services) {
  return new P(copy, services);
}

struct KindPanel {
  int code;
  ElementSettingsPanel* (*make)(DisplayElement& copy, PlatformServices services);
};

// Both bar kinds share one panel. Keep the array size equal to the rows: a sixth, unfilled entry
// would have code 0 and a null make.
const std::array<KindPanel, 5> kPanels = {{
    {HorizontalBarElement::TypeCode, &MakePanel<ThresholdSettingsPanel>},
    {VerticalBarElement::TypeCode, &MakePanel<ThresholdSettingsPanel>},
    {IndicatorElement::TypeCode, &MakePanel<IndicatorSettingsPanel>},
    {StateTextElement::TypeCode, &MakePanel<StateTextSettingsPanel>},
    {InputElement::TypeCode, &MakePanel<InputSettingsPanel>},
}};

}  // namespace

ElementSettingsPanel* ElementKindPanels::Make(int code, DisplayElement& copy,
                                              PlatformServices services) {
  const auto found = std::find_if(kPanels.begin(), kPanels.end(),
                                  [code](const KindPanel& panel) { return panel.code == code; });
  return found == kPanels.end() ? nullptr : found->make(copy, services);
}
