#include "display/StateTextElement.h"

#include <algorithm>
#include <optional>

#include "display/DisplayAttributes.h"
#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "display/ScreenHost.h"
#include "link/IntAttribute.h"
#include "link/SettingsText.h"

namespace {

std::string StateAttribute(int n) {
  return StateTextPrefix + std::to_string(n);
}

}  // namespace

StateTextElement::StateTextElement(pugi::xml_node settings, PaneContainer& container)
    : TileElement(settings, container) {
  for (int n = 1; n <= maxStateCount; ++n) stateTexts_.push_back(StateAttribute(n));
}

void StateTextElement::ReadKindSettings() {
  ApplyTextColor();
  const pugi::xml_node node = settings();
  // A count that is no integer keeps the default; one out of range is brought into range. Either
  // way the flags and all ten texts are still read.
  if (const std::optional<int> count = IntAttribute::Read(node, StateCountAttribute).value) {
    SetStateCount(*count);
  }
  displayOnly_ = ReadFlagSetting(node, DisplayOnlyAttribute);
  sendOption_ = ReadFlagSetting(node, SendOptionAttribute);
  for (int n = 1; n <= maxStateCount; ++n) {
    const std::string name = StateAttribute(n);
    const std::string text = node.attribute(name.c_str()).as_string();
    stateTexts_[static_cast<std::size_t>(n - 1)] = text.empty() ? name : text;
  }
}

void StateTextElement::WriteKindSettings() {
  pugi::xml_node node = settings();
  if (!node) return;
  WriteSetting(node, StateCountAttribute, stateCount_);
  // Texts of states above the count stay in the file untouched, so they come back with the count.
  for (int n = 1; n <= stateCount_; ++n) {
    WriteSetting(node, StateAttribute(n).c_str(), stateTexts_[static_cast<std::size_t>(n - 1)]);
  }
  WriteSetting(node, SendOptionAttribute, FlagText(sendOption_));
  WriteSetting(node, DisplayOnlyAttribute, FlagText(displayOnly_));
}

int StateTextElement::StateIndex(double value, int count) {
  count = std::clamp(count, 1, maxStateCount);
  if (!(value >= 0)) return 0;  // negative, or no number
  if (value >= count) return count - 1;
  return static_cast<int>(value);
}

void StateTextElement::SetStateCount(int count) {
  stateCount_ = std::clamp(count, 1, maxStateCount);
}

void StateTextElement::SetStateText(int index, std::string text) {
  if (index < 0 || index >= maxStateCount) return;
  stateTexts_[static_cast<std::size_t>(index)] = std::move(text);
}

void StateTextElement::OnValueChanged() {
  SetText(stateTexts_[static_cast<std::size_t>(StateIndex(value(), stateCount_))]);
}

void StateTextElement::OnNoValue() {
  SetText(KindDrawing::NumberPlaceholder(decimals()));
}

void StateTextElement::OnTapped() {
  if (!settingsEnabled() || page().locked()) return;
  if (displayOnly_) {
    DisplayElement::OnTapped();
    return;
  }
  page().OpenCommandPage(*this);
}
