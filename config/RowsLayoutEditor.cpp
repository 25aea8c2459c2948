/*
 * Passes the rows kind's text to the weighted editor and draws the preview through its
 * DrawDivisions.
 */
#include "config/RowsLayoutEditor.h"

#include "config/ConfigTexts.h"

RowsLayoutEditor::RowsLayoutEditor(PaneContainer& container, CanvasView& surface, QWidget* parent)
    : WeightedLayoutEditor(container, surface, RowsKindText, parent) {}

void RowsLayoutEditor::Draw(Canvas& canvas) {
  DrawDivisions(canvas, true);
}
