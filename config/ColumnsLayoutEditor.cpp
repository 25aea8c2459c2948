/*
 * Gives the shared weighted editor its columns caption and passes drawing to the common division
 * routine, with false.
 */
#include "config/ColumnsLayoutEditor.h"

#include "config/ConfigTexts.h"

ColumnsLayoutEditor::ColumnsLayoutEditor(PaneContainer& container, CanvasView& surface,
                                         QWidget* parent)
    : WeightedLayoutEditor(container, surface, ColumnsKindText, parent) {}

void ColumnsLayoutEditor::Draw(Canvas& canvas) {
  DrawDivisions(canvas, false);
}
