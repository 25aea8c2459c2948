#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Color.h"

// A widget that hosts Skia-shaped drawing: on every paint it hands a canvas of its pixel size to
// the paint handler, over its background colour. Reports a double tap and a press-and-hold (the
// second gesture), both also injectable by tests. A hold reports two events of the second
// gesture: its begin, once the press has lasted kHoldMilliseconds without moving, and its end,
// at the release (or, should the release go elsewhere, before the next press). Tab reaches the
// view; Return or Enter on it stand for both gestures, so the keyboard reaches what either does:
// a double tap, then a whole hold (its begin and its end).
class CanvasView : public QWidget {
  Q_OBJECT

 public:
  using PaintHandler = std::function<void(Canvas& canvas, int pixelWidth, int pixelHeight)>;

  explicit CanvasView(QWidget* parent = nullptr);

  void SetPaintHandler(PaintHandler handler) { paintHandler_ = std::move(handler); }
  void SetBackgroundColor(const Color& color);
  // Kept as the widget background of WidgetColors.
  Color BackgroundColor() const;
  // Asks for a repaint of the surface at the next displayed frame (the paint pass runs the
  // handler); asks beyond the frame rate fold into that one repaint.
  void InvalidateSurface();
  // Asks for a repaint of only this part of the surface (in pixels) at the next displayed frame;
  // it folds with other asks of the frame into one repaint of the part they cover together.
  void InvalidateSurface(const QRect& pixels);
  // The handler covers every pixel with an opaque colour. From the next paint on it then draws
  // straight onto the window, with nothing painted beneath; otherwise it draws into a cleared
  // surface that is blended over the background.
  void SetOpaqueSurface(bool opaque);

  // What the surface shows, in words: assistive tools read it as the view's accessible
  // description, and only when they ask, so a surface that changes with every value pays nothing
  // for it. Without a reader (or with an empty one) the description is the widget's own.
  void SetDescriptionReader(std::function<std::string()> reader) {
    descriptionReader_ = std::move(reader);
  }
  QString Description() const;
  // While the view has the focus, tells assistive tools that its description changed when it
  // differs from the one they last heard (on taking the focus or at the last call); returns
  // whether it told them. The caller paces the calls: a surface may change with every value.
  bool AnnounceDescriptionChange();

  // Runs one paint pass into an image of the widget's pixel size (also works while hidden).
  QImage RenderToImage();

  void InjectDoubleTap() { emit doubleTapped(); }
  void InjectSecondGesture() { emit secondGesture(); }

  static constexpr int kHoldMilliseconds = 600;

 signals:
  void doubleTapped();
  void secondGesture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void PaintInto(QImage& image);
  // One paint pass of the handler straight onto this widget, in pixels.
  void PaintDirect();

  PaintHandler paintHandler_;
  std::function<std::string()> descriptionReader_;
  // The description assistive tools heard last: read with the name when the focus came.
  QString heardDescription_;
  QImage surface_;
  bool opaque_ = false;
  // A repaint waits for the next frame, of the whole surface or only of waitingPart_ (pixels).
  bool repaintRequested_ = false;
  bool wholeWaiting_ = false;
  QRect waitingPart_;
  void RequestFrame();
  void EndHold();

  QTimer holdTimer_;
  QPoint pressPos_;
  // A hold has begun and not yet ended.
  bool holding_ = false;
};
