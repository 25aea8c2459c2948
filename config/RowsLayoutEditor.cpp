#include "config/RowsLayoutEditor.h"

#include <vector>

#include "config/ConfigTexts.h"
#include "platform/Canvas.h"

RowsLayoutEditor::RowsLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent)
    : WeightedLayoutEditor(container, surface, RowsKindText, parent) {}

void RowsLayoutEditor::Draw(Canvas& canvas) {
  const PreviewArea area = BeginPreview(canvas);
  const float w = area.width;
  const float h = area.height;
  const std::vector<int> paneWeights = PaneWeights();
  const float rowUnit = WeightUnit(paneWeights, h);
  float y = 0;
  for (std::size_t j = 0; j < paneWeights.size(); ++j) {
    const float paneHeight = rowUnit * static_cast<float>(paneWeights[j]);
    if (j > 0) canvas.DrawLine(0, y, w, y, area.stroke);
    const std::vector<int> elementWeights = ElementWeights(static_cast<int>(j));
    const float elementUnit = WeightUnit(elementWeights, w);
    float x = 0;
    for (std::size_t k = 1; k < elementWeights.size(); ++k) {
      x += elementUnit * static_cast<float>(elementWeights[k - 1]);
      canvas.DrawLine(x, y, x, y + paneHeight, area.stroke);
    }
    y += paneHeight;
  }
}
