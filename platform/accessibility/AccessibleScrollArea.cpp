/*
 * Builds the list of the area's parts anew for each question and answers count, child, index and
 * hit test from it. The order is fixed but the indexes are not: the vertical bar's container is 1
 * while it is the only bar, and 2 once the horizontal one shows. An index from an earlier call is
 * therefore checked against the present list.
 */
#include "platform/accessibility/AccessibleScrollArea.h"

#include <QScrollBar>

AccessibleScrollArea::AccessibleScrollArea(QAbstractScrollArea* area, QAccessible::Role role)
    : QAccessibleWidget(area, role) {}

QAbstractScrollArea* AccessibleScrollArea::area() const {
  return static_cast<QAbstractScrollArea*>(widget());
}

bool AccessibleScrollArea::isValid() const {
  return QAccessibleWidget::isValid() && area()->viewport() != nullptr;
}

QWidgetList AccessibleScrollArea::Children() const {
  QWidgetList children;
  if (QWidget* viewport = area()->viewport()) children.append(viewport);
  for (const QScrollBar* bar : {area()->horizontalScrollBar(), area()->verticalScrollBar()}) {
    if (bar && bar->isVisible() && bar->parentWidget()) children.append(bar->parentWidget());
  }
  QWidget* corner = area()->cornerWidget();
  if (corner && corner->isVisible()) children.append(corner);
  return children;
}

int AccessibleScrollArea::childCount() const {
  return static_cast<int>(Children().size());
}

QAccessibleInterface* AccessibleScrollArea::child(int index) const {
  const QWidgetList children = Children();
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children.at(index));
}

int AccessibleScrollArea::indexOfChild(const QAccessibleInterface* child) const {
  // The cast below needs a widget, so an interface for another kind of object, or for none, is no
  // child here.
  if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
  return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
}

QAccessibleInterface* AccessibleScrollArea::childAt(int x, int y) const {
  if (!area()->isVisible()) return nullptr;
  for (QWidget* child : Children()) {
    // The point is in screen coordinates, so the child's rectangle is moved there first.
    if (QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(x, y)) {
      return QAccessible::queryAccessibleInterface(child);
    }
  }
  return nullptr;
}
