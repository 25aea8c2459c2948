#pragma once

#include "display/TileElement.h"

// Shows its caption and its channel's value as a number, like the value tile; a double tap opens
// the command page, on which the user enters a value to send. inputMode chooses how that page takes
// the entry (3: the second keyboard kind, 0 to 2: the layout's).
class InputElement : public TileElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 16;

  InputElement(pugi::xml_node settings, PaneContainer& container);

  void ReadKindSettings() override;
  void WriteKindSettings() override;
  void OnValueChanged() override;
  void OnNoValue() override;
  void OnTapped() override;

  int inputMode() const { return inputMode_; }
  void SetInputMode(int mode) { inputMode_ = mode; }
  bool sendOption() const { return sendOption_; }
  void SetSendOption(bool on) { sendOption_ = on; }

 private:
  bool sendOption_ = false;
  int inputMode_ = 0;
};
