/*
 * Gives the division editors their shared steps: a cleared, framed preview canvas with the stroke
 * for further lines, a container grown or shrunk at its end to a pane count, and a redraw request
 * to the surface. The container and surface are kept as plain pointers and are not deleted here.
 */
#include "config/LayoutEditorView.h"

#include <QGridLayout>

#include "display/PaneContainer.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"

LayoutEditorView::LayoutEditorView(PaneContainer& container, CanvasView& surface, QWidget* parent)
    : QWidget(parent), root_(new QGridLayout(this)), container_(&container), surface_(&surface) {
  root_->setContentsMargins(0, 0, 0, 0);
}

LayoutEditorView::PreviewArea LayoutEditorView::BeginPreview(Canvas& canvas) {
  const Rect bounds = canvas.LocalClipBounds();
  PreviewArea area;
  area.width = bounds.Width();
  area.height = bounds.Height();
  canvas.Clear(DefaultFillColor);
  area.stroke.SetStyle(PaintStyle::Stroke);
  area.stroke.SetColor(DefaultTextColor);
  area.stroke.SetStrokeWidth(2);
  area.stroke.SetAntialias(false);
  // The frame's right and bottom edges lie three units inside the canvas.
  canvas.DrawRect(Rect::FromXywh(1, 1, area.width - 4, area.height - 4), area.stroke);
  return area;
}

void LayoutEditorView::MatchPaneCount(int count) {
  // A count of 0 or less becomes 1, so the cast below cannot wrap a negative number into a huge
  // size.
  if (count < 1) count = 1;
  const auto wanted = static_cast<std::size_t>(count);
  while (container_->panes().size() < wanted) container_->AppendPane();
  while (container_->panes().size() > wanted) container_->RemoveLastPane();
}

void LayoutEditorView::AskRedraw() {
  surface_->InvalidateSurface();
}
