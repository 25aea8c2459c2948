#include "display/RowsPaneContainer.h"

#include "display/DisplayElement.h"
#include "display/Pane.h"

RowsPaneContainer::RowsPaneContainer(pugi::xml_node section, ScreenHost& page, QWidget* parent)
    : PaneContainer(section, page, parent) {
  Arrange();
}

void RowsPaneContainer::Arrange() {
  std::vector<int> paneWeights;
  for (const auto& pane : panes()) paneWeights.push_back(pane->weight());
  const std::vector<double> paneShares = WeightShares(paneWeights);
  double across = 0;
  for (std::size_t p = 0; p < panes().size(); ++p) {
    const std::vector<DisplayElement*>& elements = panes()[p]->elements();
    std::vector<int> elementWeights;
    for (const DisplayElement* element : elements) elementWeights.push_back(element->weight());
    const std::vector<double> elementShares = WeightShares(elementWeights);
    double along = 0;
    for (std::size_t e = 0; e < elements.size(); ++e) {
      // Panes are rows (y across them), elements stand side by side (x along a pane).
      PlaceElement(*elements[e], along, across, elementShares[e], paneShares[p]);
      along += elementShares[e];
    }
    across += paneShares[p];
  }
}
