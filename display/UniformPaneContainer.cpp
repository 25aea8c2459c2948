/*
 * Gives every pane of the screen the same share of the height and, within a pane, every element
 * the same share of the width. Positions and sizes go to PlaceElement as fractions of the whole.
 */
#include "display/UniformPaneContainer.h"

#include "display/DisplayElement.h"
#include "display/Pane.h"

UniformPaneContainer::UniformPaneContainer(pugi::xml_node section, ScreenHost& page,
                                           QWidget* parent)
    : PaneContainer(section, page, parent) {
  // Inside a constructor this virtual call runs this class's Arrange, never that of a derived
  // class.
  Arrange();
}

void UniformPaneContainer::Arrange() {
  if (panes().empty()) return;
  // An empty pane still counts here, so its row stays blank. With two panes and three elements in
  // the second, the last element gets x 2/3, y 1/2, width 1/3 and height 1/2.
  const double rowShare = 1.0 / static_cast<double>(panes().size());
  for (std::size_t i = 0; i < panes().size(); ++i) {
    const std::vector<DisplayElement*>& elements = panes()[i]->elements();
    if (elements.empty()) continue;
    const double columnShare = 1.0 / static_cast<double>(elements.size());
    for (std::size_t j = 0; j < elements.size(); ++j) {
      PlaceElement(*elements[j], static_cast<double>(j) * columnShare,
                   static_cast<double>(i) * rowShare, columnShare, rowShare);
    }
  }
}
