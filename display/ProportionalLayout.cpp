#include "display/ProportionalLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <cmath>
#include <limits>

namespace {

// Far inside int, so a rounded value always converts to a QRect coordinate.
constexpr double kCoordinateLimit = 1.0e7;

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

ProportionalLayout::~ProportionalLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

double ProportionalLayout::Round(double value) {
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
  if (widthProportional) {
    width = Round(w * b.width());
  } else if (b.width() != AutoSize) {
    width = b.width();
  }
  if (heightProportional) {
    height = Round(h * b.height());
  } else if (b.height() != AutoSize) {
    height = b.height();
  }
  const bool widthAuto = !widthProportional && b.width() == AutoSize;
  const bool heightAuto = !heightProportional && b.height() == AutoSize;
  if (measure && (widthAuto || heightAuto)) {
    if (widthAuto && heightAuto) {
      const QSizeF requested = measure(QSizeF(w, h));
      width = requested.width();
      height = requested.height();
    } else if (widthAuto) {
      width = measure(QSizeF(w, height)).width();
    } else {
      height = measure(QSizeF(width, h)).height();
    }
  }
  const double x = (f & LayoutFlagXProportional) ? Round(w * b.x()) : b.x();
  const double y = (f & LayoutFlagYProportional) ? Round(h * b.y()) : b.y();
  return QRectF(x, y, width, height);
}

void ProportionalLayout::addItem(QLayoutItem* item) {
  children_.append(Child{item, QRectF(0, 0, AutoSize, AutoSize), LayoutFlagNone});
}

QLayoutItem* ProportionalLayout::itemAt(int index) const {
  return index >= 0 && index < children_.size() ? children_[index].item : nullptr;
}

QLayoutItem* ProportionalLayout::takeAt(int index) {
  if (index < 0 || index >= children_.size()) return nullptr;
  return children_.takeAt(index).item;
}

int ProportionalLayout::count() const {
  return static_cast<int>(children_.size());
}

QSize ProportionalLayout::sizeHint() const {
  return QSize(100, 100);
}

QSize ProportionalLayout::minimumSize() const {
  return QSize(0, 0);
}

void ProportionalLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect area = contentsRect();
  LayoutChildren(area.x(), area.y(), area.width(), area.height());
}

void ProportionalLayout::LayoutChildren(double x, double y, double width, double height) {
  for (const Child& child : children_) {
    QLayoutItem* item = child.item;
    const QRectF r =
        ComputeBounds(child.bounds, child.flags, QSizeF(width, height),
                      [item](QSizeF constraint) { return MeasureItem(item, constraint); });
    const auto toInt = [](double v) { return static_cast<int>(Round(v)); };
    item->setGeometry(QRect(toInt(r.x() + x), toInt(r.y() + y), std::max(0, toInt(r.width())),
                            std::max(0, toInt(r.height()))));
  }
}

ProportionalLayout::Child* ProportionalLayout::Find(QWidget* widget) {
  for (Child& child : children_) {
    if (child.item->widget() == widget) return &child;
  }
  return nullptr;
}

const ProportionalLayout::Child* ProportionalLayout::Find(QWidget* widget) const {
  for (const Child& child : children_) {
    if (child.item->widget() == widget) return &child;
  }
  return nullptr;
}

void ProportionalLayout::SetLayoutBounds(QWidget* child, const QRectF& bounds) {
  if (Child* found = Find(child)) {
    found->bounds = bounds;
    invalidate();
  }
}

void ProportionalLayout::SetLayoutFlags(QWidget* child, int flags) {
  if (Child* found = Find(child)) {
    found->flags = flags;
    invalidate();
  }
}

QRectF ProportionalLayout::LayoutBounds(QWidget* child) const {
  const Child* found = Find(child);
  return found ? found->bounds : QRectF();
}

int ProportionalLayout::LayoutFlags(QWidget* child) const {
  const Child* found = Find(child);
  return found ? found->flags : LayoutFlagNone;
}
