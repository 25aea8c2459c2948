/*
 * Arranges the weighted panes as rows as soon as it is built.
 */
#include "display/RowsPaneContainer.h"

RowsPaneContainer::RowsPaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent)
    : PaneContainer(section, page, parent) {
  Arrange();
}

void RowsPaneContainer::Arrange() {
  ArrangeWeightedPanes(true);
}
