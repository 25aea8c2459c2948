#include "config/ColumnsLayoutEditor.h"

#include <vector>

#include "config/ConfigTexts.h"
#include "platform/Canvas.h"

ColumnsLayoutEditor::ColumnsLayoutEditor(PaneContainer& container, CanvasView& surface,
                                         QWidget* parent)
    : WeightedLayoutEditor(container, surface, ColumnsKindText, parent) {}

void ColumnsLayoutEditor::Draw(Canvas& canvas) {
  const PreviewArea area = BeginPreview(canvas);
  const float w = area.width;
  const float h = area.height;
  const std::vector<int> paneWeights = PaneWeights();
  const float columnUnit = WeightUnit(paneWeights, w);
  float x = 0;
  for (std::size_t j = 0; j < paneWeights.size(); ++j) {
    const float paneWidth = columnUnit * static_cast<float>(paneWeights[j]);
    if (j > 0) canvas.DrawLine(x, 0, x, h, area.stroke);
    const std::vector<int> elementWeights = ElementWeights(static_cast<int>(j));
    const float elementUnit = WeightUnit(elementWeights, h);
    float y = 0;
    for (std::size_t k = 1; k < elementWeights.size(); ++k) {
      y += elementUnit * static_cast<float>(elementWeights[k - 1]);
      canvas.DrawLine(x, y, x + paneWidth, y, area.stroke);
    }
    x += paneWidth;
  }
}
