/*
 * Places child widgets at rectangles worked out from their attached bounds and flags. A call to
 * setGeometry runs LayoutChildren over the contents area, which looks up each item's values, has
 * ComputeBounds turn them into a rectangle, and asks MeasureItem for the sides left to the child.
 * The item list and the hash of attached values must change together: adding a widget creates its
 * entry and takeAt drops it. Setters only store values and invalidate, so children move in a later
 * pass.
 */
#include "display/ProportionalLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <cmath>
#include <limits>

namespace {

// Far inside int, so a rounded value always converts to a QRect coordinate.
constexpr double kCoordinateLimit = 1.0e7;

// The height follows the constraint's width only for items that support it. A negative, huge,
// infinite or NaN width fails the tests, so the cast to int stays defined and the plain hint is
// used.
QSizeF MeasureItem(QLayoutItem* item, QSizeF constraint) {
  QSize hint = item->sizeHint();
  if (item->hasHeightForWidth() && constraint.width() >= 0 &&
      constraint.width() < kCoordinateLimit) {
    hint.setHeight(item->heightForWidth(static_cast<int>(constraint.width())));
  }
  return QSizeF(hint);
}

}  // namespace

ProportionalLayout::ProportionalLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  setSpacing(0);
}

// takeAt returns null once the list is empty, which ends the loop.
ProportionalLayout::~ProportionalLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

double ProportionalLayout::Round(double value) {
  // NaN and both infinities become 0, not the limit; only finite values are clamped.
  if (!std::isfinite(value)) return 0.0;
  if (value > kCoordinateLimit) return kCoordinateLimit;
  if (value < -kCoordinateLimit) return -kCoordinateLimit;
  return std::round(value);
}

QRectF ProportionalLayout::ComputeBounds(const QRectF& b, int f, QSizeF region,
                                         const Measure& measure) {
  const double w = region.width();
  const double h = region.height();
  double width = 0;
  double height = 0;
  const bool widthProportional = (f & LayoutFlagWidthProportional) != 0;
  const bool heightProportional = (f & LayoutFlagHeightProportional) != 0;
  const bool xProportional = (f & LayoutFlagXProportional) != 0;
  const bool yProportional = (f & LayoutFlagYProportional) != 0;
  const double x = xProportional ? Round(w * b.x()) : b.x();
  const double y = yProportional ? Round(h * b.y()) : b.y();
  // With a proportional edge on both sides the far edge is rounded as a neighbour's near edge
  // is, so children whose fractions add up meet without a gap or an overlap.
  if (widthProportional) {
    // In a region 101 wide, children at x 0 and 0.5, each 0.5 wide, get 51 and 101 - 51 = 50
    // pixels; rounding each width alone would give 51 twice.
    width = xProportional ? Round(w * (b.x() + b.width())) - x : Round(w * b.width());
  } else if (b.width() != AutoSize) {
    width = b.width();
  }
  if (heightProportional) {
    height = yProportional ? Round(h * (b.y() + b.height())) - y : Round(h * b.height());
  } else if (b.height() != AutoSize) {
    height = b.height();
  }
  // With the proportional flag set, -1 is an ordinary fraction and not AutoSize.
  const bool widthAuto = !widthProportional && b.width() == AutoSize;
  const bool heightAuto = !heightProportional && b.height() == AutoSize;
  // Without a measure function, automatic sides stay 0.
  if (measure && (widthAuto || heightAuto)) {
    if (widthAuto && heightAuto) {
      const QSizeF requested = measure(QSizeF(w, h));
      width = requested.width();
      height = requested.height();
    } else if (widthAuto) {
      width = measure(QSizeF(w, height)).width();
    } else {
      // The width is settled by now, so a child whose height depends on it is measured at the
      // width it will get.
      height = measure(QSizeF(width, h)).height();
    }
  }
  return QRectF(x, y, width, height);
}

void ProportionalLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  if (const QWidget* widget = item->widget()) attached_.insert(widget, Attached{});
}

void ProportionalLayout::InsertWidget(int index, QWidget* widget) {
  // Must come first: Qt takes the widget out of a layout that already manages it, which can
  // shorten this list and drop its attached entry.
  addChildWidget(widget);
  const int at = index >= 0 && index <= items_.size() ? index : static_cast<int>(items_.size());
  items_.insert(at, new QWidgetItem(widget));
  attached_.insert(widget, Attached{});
  invalidate();
}

QLayoutItem* ProportionalLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

// Ownership of the item passes to the caller, and the widget's bounds and flags are forgotten.
QLayoutItem* ProportionalLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  if (const QWidget* widget = item->widget()) attached_.remove(widget);
  return item;
}

int ProportionalLayout::count() const {
  return static_cast<int>(items_.size());
}

QSize ProportionalLayout::sizeHint() const {
  return QSize(100, 100);
}

QSize ProportionalLayout::minimumSize() const {
  return QSize(0, 0);
}

void ProportionalLayout::setGeometry(const QRect& rect) {
  // The base class stores the rectangle that contentsRect reads, so this call has to precede it.
  QLayout::setGeometry(rect);
  const QRect area = contentsRect();
  LayoutChildren(area.x(), area.y(), area.width(), area.height());
}

void ProportionalLayout::LayoutChildren(double x, double y, double width, double height) {
  for (QLayoutItem* item : items_) {
    const Attached values = ValuesOf(item);
    const QRectF r =
        ComputeBounds(values.bounds, values.flags, QSizeF(width, height),
                      [item](QSizeF constraint) { return MeasureItem(item, constraint); });
    // Clamping in Round keeps the cast in range; negative sizes are then raised to 0.
    const auto toInt = [](double v) { return static_cast<int>(Round(v)); };
    item->setGeometry(QRect(toInt(r.x() + x), toInt(r.y() + y), std::max(0, toInt(r.width())),
                            std::max(0, toInt(r.height()))));
  }
}

ProportionalLayout::Attached ProportionalLayout::ValuesOf(QLayoutItem* item) const {
  const QWidget* widget = item->widget();
  return widget ? attached_.value(widget) : Attached{};
}

void ProportionalLayout::SetLayoutBounds(QWidget* child, const QRectF& bounds) {
  const auto found = attached_.find(child);
  if (found == attached_.end()) return;
  found->bounds = bounds;
  invalidate();
}

void ProportionalLayout::SetLayoutFlags(QWidget* child, int flags) {
  const auto found = attached_.find(child);
  if (found == attached_.end()) return;
  found->flags = flags;
  invalidate();
}

QRectF ProportionalLayout::LayoutBounds(QWidget* child) const {
  const auto found = attached_.constFind(child);
  // An unknown widget yields an empty rectangle, not the AutoSize defaults.
  return found != attached_.cend() ? found->bounds : QRectF();
}

int ProportionalLayout::LayoutFlags(QWidget* child) const {
  const auto found = attached_.constFind(child);
  return found != attached_.cend() ? found->flags : LayoutFlagNone;
}
