#pragma once

#include <memory>
#include <span>

#include <pugixml.hpp>

#include "display/DisplayTexts.h"

class DisplayElement;
class PaneContainer;

// One offered element kind: everything the display and the element settings page know of it
// besides its class (and its settings panel, which the settings page finds by the same code in
// ElementKindPanels). A new kind is one row of Offered() and its class.
struct ElementKind {
  // Builds and initialises an element of the kind over `settings` (DisplayElement::Make).
  using Maker = std::unique_ptr<DisplayElement> (*)(pugi::xml_node settings,
                                                    PaneContainer& container);

  // The labels the settings page gives its fields while the kind is chosen, and the fields it
  // shows.
  struct Captions {
    const char* decimals = DecimalsLabelText;
    const char* scale = ScaleLabelText;
    const char* channel = ChannelLabelText;
    const char* chooseChannel = ChooseChannelButtonText;
    // The caption every element of the kind shows whatever its channel; null: the channel's name.
    const char* fixedCaption = nullptr;
    bool showsDecimals = true;
    // The colour set and its three colours.
    bool showsColors = true;
  };

  // The `kind` attribute's value.
  int code;
  // The name the settings page's kind picker shows.
  const char* name;
  Maker make;
  Captions captions;

  // Every offered kind, in the kind picker's order.
  static std::span<const ElementKind> Offered();
  // The offered kind of `code`; null for a code no kind claims.
  static const ElementKind* Find(int code);
};
