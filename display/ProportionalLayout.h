#pragma once

#include <QHash>
#include <QLayout>
#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>

// Per-child flags: which of the four layout bounds are fractions of the layout's region.
enum LayoutFlag : int {
  LayoutFlagNone = 0,
  LayoutFlagXProportional = 1,
  LayoutFlagYProportional = 2,
  LayoutFlagWidthProportional = 4,
  LayoutFlagHeightProportional = 8,
  LayoutFlagAll = 15,
};

// A size of -1 in layout bounds sizes the child by its own measure.
inline constexpr double AutoSize = -1.0;

// Places every child at a rectangle given by its layout bounds and flags. Proportional x and y
// are fractions of the whole region (not of the room beside the child), so fractions that add up
// tile the region; all four values are rounded to whole pixels. A child proportional in both
// position and size gets its two edges rounded and its size between them, so neighbours meet.
class ProportionalLayout : public QLayout {
  Q_OBJECT
 public:
  explicit ProportionalLayout(QWidget* parent = nullptr);
  ~ProportionalLayout() override;

  // Asks a child for its size under a constraint (margins included).
  using Measure = std::function<QSizeF(QSizeF constraint)>;

  static QRectF ComputeBounds(const QRectF& bounds, int flags, QSizeF region,
                              const Measure& measure);
  // Whole-pixel display rounding, safe for any double.
  static double Round(double value);

  void addItem(QLayoutItem* item) override;
  // Adds the widget as addWidget does, but at `index` in the layout's order (which the Tab order
  // follows); at the end when the index is out of range.
  void InsertWidget(int index, QWidget* widget);
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  // Attached values of a child widget of this layout; unknown widgets are ignored.
  void SetLayoutBounds(QWidget* child, const QRectF& bounds);
  void SetLayoutFlags(QWidget* child, int flags);
  QRectF LayoutBounds(QWidget* child) const;
  int LayoutFlags(QWidget* child) const;

  // The child layout pass over the region (x, y, width, height).
  void LayoutChildren(double x, double y, double width, double height);

 private:
  struct Attached {
    QRectF bounds{0, 0, AutoSize, AutoSize};
    int flags = LayoutFlagNone;
  };
  // The attached values of the item that holds `item`'s widget; the defaults for other items.
  Attached ValuesOf(QLayoutItem* item) const;

  // Owned here, in layout order.
  QList<QLayoutItem*> items_;
  // By widget, so that setting the values of every child costs no walk over the others.
  QHash<const QWidget*, Attached> attached_;
};
