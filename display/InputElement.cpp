#include "display/InputElement.h"

#include <cmath>
#include <optional>

#include "display/DisplayAttributes.h"
#include "display/KindDrawing.h"
#include "display/ScreenHost.h"
#include "link/IntAttribute.h"
#include "link/SettingsText.h"
#include "platform/controls/NumberText.h"

InputElement::InputElement(pugi::xml_node settings, PaneContainer& container)
    : TileElement(settings, container) {}

void InputElement::ReadKindSettings() {
  ApplyTextColor();
  const pugi::xml_node node = settings();
  // A mode that is no integer ends the reading: mode 0, option off. Modes outside 0 to 3 are kept.
  const IntAttribute mode = IntAttribute::Read(node, InputModeAttribute);
  if (mode.Unreadable()) return;
  inputMode_ = mode.Or(inputMode_);
  sendOption_ = ReadFlagSetting(node, SendOptionAttribute);
}

void InputElement::WriteKindSettings() {
  pugi::xml_node node = settings();
  if (!node) return;
  WriteSetting(node, InputModeAttribute, inputMode_);
  WriteSetting(node, SendOptionAttribute, FlagText(sendOption_));
}

void InputElement::OnValueChanged() {
  SetText(std::isfinite(value()) ? NumberText::Format(value(), numberFormat())
                                 : KindDrawing::NumberPlaceholder(decimals()));
}

void InputElement::OnNoValue() {
  SetText(KindDrawing::NumberPlaceholder(decimals()));
}

void InputElement::OnTapped() {
  if (!settingsEnabled() || page().locked()) return;
  // Never the settings page nor an unlock request: the command page offers the way to settings.
  page().OpenCommandPage(*this);
}
