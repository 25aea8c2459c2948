/*
 * Collects the focused widgets by pressing Tab, then judges such a list by the widgets' rectangles
 * in global coordinates, so controls with different parents can be compared.
 */
#include "platform/testkit/TabWalk.h"

#include <algorithm>

#include <QApplication>
#include <QTest>

namespace TabWalk {

std::vector<QWidget*> Stops(QWidget& from, int maxStops) {
  std::vector<QWidget*> stops;
  from.setFocus(Qt::TabFocusReason);
  QWidget* focus = QApplication::focusWidget();
  // A control that cannot take the focus, or hands it to a proxy, gives an empty list.
  if (focus != &from) return stops;
  while (static_cast<int>(stops.size()) < maxStops) {
    stops.push_back(focus);
    QTest::keyClick(from.window()->windowHandle(), Qt::Key_Tab);
    focus = QApplication::focusWidget();
    if (!focus || focus == &from) break;
  }
  return stops;
}

std::vector<std::string> Names(const std::vector<QWidget*>& stops) {
  std::vector<std::string> names;
  for (const QWidget* stop : stops) names.push_back(stop->objectName().toStdString());
  return names;
}

std::vector<std::string> AgainstTheScreen(const std::vector<QWidget*>& stops) {
  std::vector<std::string> breaks;
  // The right edge of the column that began last: every control since it began.
  int columnRight = 0;
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const QRect at(stops[i]->mapToGlobal(QPoint(0, 0)), stops[i]->size());
    if (i > 0) {
      const QRect before(stops[i - 1]->mapToGlobal(QPoint(0, 0)), stops[i - 1]->size());
      // Any real vertical overlap makes a row: tops 10 and 20 with height 20 share one, even
      // though the second starts lower.
      const bool sameRow = at.top() < before.bottom() && before.top() < at.bottom();
      const bool below = !sameRow && at.top() > before.top();
      const bool right = sameRow && at.left() > before.left();
      if (!below && !right) {
        // With a column spanning x 0 to 99, columnRight is 100: a higher control at x 100 begins a
        // new column, one at x 80 is a break.
        if (at.left() >= columnRight) {
          columnRight = 0;
        } else {
          breaks.push_back(stops[i - 1]->objectName().toStdString() + " -> " +
                           stops[i]->objectName().toStdString());
        }
      }
    }
    columnRight = std::max(columnRight, at.right() + 1);
  }
  return breaks;
}

}  // namespace TabWalk
