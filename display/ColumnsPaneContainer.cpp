/*
 * Lays out weighted panes as columns, on construction and again whenever Arrange is called.
 */
#include "display/ColumnsPaneContainer.h"

ColumnsPaneContainer::ColumnsPaneContainer(pugi::xml_node section, ScreenHost& page,
                                           QWidget* parent)
    : PaneContainer(section, page, parent) {
  Arrange();
}

void ColumnsPaneContainer::Arrange() {
  ArrangeWeightedPanes(false);
}
