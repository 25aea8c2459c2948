#pragma once

#include <string>
#include <vector>

#include "display/TileElement.h"

// Treats its channel's value as a state number and shows one of up to ten state texts below its
// caption, drawn like the value tile. A double tap opens the command page for the states (with
// displayOnly, the settings page as for every other kind).
class StateTextElement : public TileElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 11;
  static constexpr int maxStateCount = 10;
  static constexpr int DefaultStateCount = 2;

  StateTextElement(pugi::xml_node settings, PaneContainer& container);

  void ReadKindSettings() override;
  void WriteKindSettings() override;
  void OnValueChanged() override;
  void OnNoValue() override;
  void OnTapped() override;

  // The index into stateTexts() that `value` shows with `count` states in use: the value
  // truncated toward zero, at least 0 and at most count - 1 (0 for a value that is no number).
  static int StateIndex(double value, int count);

  int stateCount() const { return stateCount_; }
  // Kept within 1 to maxStateCount, so every state in use has a text.
  void SetStateCount(int count);
  const std::vector<std::string>& stateTexts() const { return stateTexts_; }
  // Sets the text of state `index` (from 0); ignored outside the ten texts.
  void SetStateText(int index, std::string text);
  bool displayOnly() const { return displayOnly_; }
  void SetDisplayOnly(bool on) { displayOnly_ = on; }
  bool sendOption() const { return sendOption_; }
  void SetSendOption(bool on) { sendOption_ = on; }

 private:
  std::vector<std::string> stateTexts_;
  int stateCount_ = DefaultStateCount;
  bool displayOnly_ = false;
  bool sendOption_ = false;
};
