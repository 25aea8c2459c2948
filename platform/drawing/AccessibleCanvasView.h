#pragma once

#include <QAccessibleWidget>

class CanvasView;

// What assistive tools see of a CanvasView: an image named by its accessible name whose value
// and description are what its surface shows (CanvasView::Description), read when they ask. The
// bus passes on only numeric values, so readers hear a shown text through the description. A
// plain widget would be announced as a "filler", which tells a listener nothing.
class AccessibleCanvasView : public QAccessibleWidget {
 public:
  explicit AccessibleCanvasView(CanvasView* view);

  QString text(QAccessible::Text t) const override;
  QAccessible::Role role() const override;
};
