#pragma once

#include "platform/services/MessageHub.h"

class Color;
class ColorPickerPage;

// The hub messages among the element settings pages (the display's own are in
// display/HubMessages.h).

// Sent by the colour picker on Save with the colour it gave its target; the element settings page
// and the threshold panel read their colour views again.
inline constexpr HubMessage<ColorPickerPage, Color> ColorChosenMessage{"ColorChosenMessage"};
