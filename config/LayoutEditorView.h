#pragma once

#include <QWidget>

#include "platform/drawing/Paint.h"

class Canvas;
class CanvasView;
class PaneContainer;
class QGridLayout;

// The base of the division editors: a view, placed on the screen layout editor page, that keeps
// the user's division choices for one working copy of a screen and draws their preview. Choices
// reach the working copy only through Apply. The editor never paints the preview surface itself:
// it asks it to redraw, and the page calls Draw from the surface's paint. UI thread only.
//
// The container and the surface belong to the page and must outlive the editor.
class LayoutEditorView : public QWidget {
  Q_OBJECT

 public:
  LayoutEditorView(PaneContainer& container, CanvasView& surface, QWidget* parent = nullptr);

  // Writes the editor's choices into the container.
  virtual void Apply() {}
  // Paints the division preview.
  virtual void Draw(Canvas& canvas) { (void)canvas; }

  PaneContainer& container() const { return *container_; }
  CanvasView& surface() const { return *surface_; }

 protected:
  // The area that every preview starts with: the canvas's local clip bounds (width and height),
  // cleared to the fill of a new display element and framed; `stroke` draws every line.
  struct PreviewArea {
    float width = 0;
    float height = 0;
    Paint stroke;
  };
  static PreviewArea BeginPreview(Canvas& canvas);

  // Adds panes at the end (each over a new section named PaneTag and the pane count) or removes
  // the last ones until the container holds `count` panes (at least one).
  void MatchPaneCount(int count);
  void AskRedraw();

  // The editor's root grid.
  QGridLayout* root_;

 private:
  PaneContainer* container_;
  CanvasView* surface_;
};
