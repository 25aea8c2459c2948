/*
 * Routes description and value queries to the view at each request, caching nothing; the
 * constructor's CanvasView parameter is what makes the cast in text() valid.
 */
#include "platform/drawing/AccessibleCanvasView.h"

#include "platform/drawing/CanvasView.h"

AccessibleCanvasView::AccessibleCanvasView(CanvasView* view) : QAccessibleWidget(view) {}

QString AccessibleCanvasView::text(QAccessible::Text t) const {
  if (t == QAccessible::Description || t == QAccessible::Value)
    return static_cast<CanvasView*>(widget())->Description();
  return QAccessibleWidget::text(t);
}

QAccessible::Role AccessibleCanvasView::role() const {
  return QAccessible::Graphic;
}
