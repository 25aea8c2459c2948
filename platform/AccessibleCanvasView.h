#pragma once

#include <QAccessibleWidget>

class CanvasView;

// What assistive tools see of a CanvasView: a widget named by its accessible name whose
// description is what its surface shows (CanvasView::Description), read when they ask.
class AccessibleCanvasView : public QAccessibleWidget {
 public:
  explicit AccessibleCanvasView(CanvasView* view);

  QString text(QAccessible::Text t) const override;
};
