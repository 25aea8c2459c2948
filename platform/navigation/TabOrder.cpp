/*
 * Turns the arrangement of layouts into a Tab order. A Collector walks the widgets depth first,
 * its Widget and Layout methods calling each other, and Chain links the resulting list pair by
 * pair.
 */
#include "platform/navigation/TabOrder.h"

#include <algorithm>

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSet>

namespace TabOrder {
namespace {

bool IsStop(const QWidget& widget) {
  // Compares the whole mask, so StrongFocus and WheelFocus, which include TabFocus, count as well.
  return (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget.focusProxy();
}

class Collector {
 public:
  void Widget(QWidget& widget) {
    // A widget in a layout is also met as a child of its parent; the first visit, through the
    // layout, fixes its place.
    if (seen_.contains(&widget)) return;
    seen_.insert(&widget);
    if (IsStop(widget)) stops.push_back(&widget);
    if (QLayout* layout = widget.layout()) Layout(*layout);
    for (QObject* child : widget.children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (w && !w->isWindow()) Widget(*w);
    }
  }

  std::vector<QWidget*> stops;

 private:
  void Layout(QLayout& layout) {
    std::vector<QLayoutItem*> items;
    for (int i = 0; i < layout.count(); ++i) items.push_back(layout.itemAt(i));
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
      const auto cell = [grid](int index) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return std::make_pair(row, column);
      };
      std::vector<int> order(items.size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      // Sorts indices because getItemPosition takes them: cells (1,0), (0,1), (0,0) come out as
      // (0,0), (0,1), (1,0). Items in the same cell keep their order.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cell(a) < cell(b); });
      std::vector<QLayoutItem*> sorted;
      for (int i : order) sorted.push_back(items[static_cast<std::size_t>(i)]);
      items.swap(sorted);
    } else if (auto* box = qobject_cast<QBoxLayout*>(&layout)) {
      if (box->direction() == QBoxLayout::RightToLeft ||
          box->direction() == QBoxLayout::BottomToTop) {
        std::reverse(items.begin(), items.end());
      }
    }
    for (QLayoutItem* item : items) {
      if (!item) continue;
      if (QWidget* w = item->widget()) {
        if (!w->isWindow()) Widget(*w);
      } else if (QLayout* inner = item->layout()) {
        Layout(*inner);
      }
    }
  }

  QSet<const QWidget*> seen_;
};

}  // namespace

std::vector<QWidget*> Stops(QWidget& root) {
  Collector collector;
  collector.Widget(root);
  return std::move(collector.stops);
}

void Chain(const std::vector<QWidget*>& stops) {
  // Must run front to back, since each call moves the second widget behind the first. Fewer than
  // two stops change nothing.
  for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace TabOrder
