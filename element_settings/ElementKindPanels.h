#pragma once

#include "platform/services/PlatformServices.h"

class DisplayElement;
class ElementSettingsPanel;

// The settings panel of each offered element kind that has one, by the kind's code (the rest of
// a kind is its row in ElementKind::Offered, which the display reads too).
class ElementKindPanels {
 public:
  // A new panel over `copy` for kind `code`, to be owned by the caller's panel host; null for a
  // kind without one. Throws std::invalid_argument when `copy` is not of the panel's kind.
  static ElementSettingsPanel* Make(int code, DisplayElement& copy, PlatformServices services);
};
