/*
 * Checks how stored bounds and flags become pixel rectangles. The parameterised cases call the
 * static ComputeBounds with a fake measuring callback and need no widgets. The other tests mostly
 * use real widgets: a child is added first, then given flags and bounds, and a layout pass turns
 * these into its geometry. That order matters, because values set for a widget outside the layout
 * are ignored.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <limits>

#include "DisplayTestKit.h"
#include "display/ProportionalLayout.h"

namespace {

struct BoundsCase {
  const char* what;
  // A number whose flag is set is a fraction of the region; otherwise it is taken in pixels.
  // AutoSize as width or height asks for the measured size.
  QRectF bounds;
  int flags;
  QSizeF region;
  QRectF expected;
};

class ComputeBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ComputeBoundsTest, GivesTheRectangle) {
  const BoundsCase& c = GetParam();
  // No case uses these sizes as input, so a 37 or 23 in a result comes from measuring.
  const QSizeF measured(37, 23);
  const QRectF r = ProportionalLayout::ComputeBounds(c.bounds, c.flags, c.region,
                                                     [&](QSizeF) { return measured; });
  EXPECT_EQ(r, c.expected) << c.what;
}

// With a proportional position and size, both edges are rounded and the size is their difference.
// In a width of 100 the second third runs from 33.33 to 66.67, giving 33 to 67 and a width of 34;
// the thirds are then 33, 34 and 33 wide and leave no gap. In a width of 201 the right half starts
// at 100.5, rounded to 101, and is 100 wide. At an absolute x there is no shared edge to keep, so
// half of 201 is rounded by itself to 101.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeBoundsTest,
    ::testing::Values(
        BoundsCase{"quarter offset, three quarters wide", QRectF(0.25, 0, 0.75, 1), LayoutFlagAll,
                   QSizeF(400, 300), QRectF(100, 0, 300, 300)},
        BoundsCase{"left half", QRectF(0, 0, 0.5, 1), LayoutFlagAll, QSizeF(400, 300),
                   QRectF(0, 0, 200, 300)},
        BoundsCase{"right half starts at W/2, not W/4", QRectF(0.5, 0, 0.5, 1), LayoutFlagAll,
                   QSizeF(400, 300), QRectF(200, 0, 200, 300)},
        BoundsCase{"second third runs from edge 33.33 to edge 66.67",
                   QRectF(1.0 / 3, 0, 1.0 / 3, 1), LayoutFlagAll, QSizeF(100, 90),
                   QRectF(33, 0, 34, 90)},
        BoundsCase{"last third rounds 66.67 up to 67", QRectF(2.0 / 3, 0, 1.0 / 3, 1),
                   LayoutFlagAll, QSizeF(100, 90), QRectF(67, 0, 33, 90)},
        BoundsCase{"half pixel edge rounds away from zero", QRectF(0.5, 0.5, 0.5, 0.5),
                   LayoutFlagAll, QSizeF(201, 101), QRectF(101, 51, 100, 50)},
        BoundsCase{"proportional width at an absolute x is rounded alone", QRectF(10, 0, 0.5, 1),
                   LayoutFlagWidthProportional | LayoutFlagHeightProportional, QSizeF(201, 101),
                   QRectF(10, 0, 101, 101)},
        BoundsCase{"absolute position and size", QRectF(5, 6, 50, 40), LayoutFlagNone,
                   QSizeF(400, 300), QRectF(5, 6, 50, 40)},
        BoundsCase{"proportional x only", QRectF(0.5, 10, 50, 20), LayoutFlagXProportional,
                   QSizeF(400, 300), QRectF(200, 10, 50, 20)},
        BoundsCase{"auto width, absolute height", QRectF(5, 6, AutoSize, 40), LayoutFlagNone,
                   QSizeF(400, 300), QRectF(5, 6, 37, 40)},
        BoundsCase{"auto height, proportional width", QRectF(0, 0, 0.5, AutoSize),
                   LayoutFlagXProportional | LayoutFlagWidthProportional, QSizeF(400, 300),
                   QRectF(0, 0, 200, 23)},
        BoundsCase{"both auto", QRectF(1, 2, AutoSize, AutoSize), LayoutFlagNone, QSizeF(400, 300),
                   QRectF(1, 2, 37, 23)},
        BoundsCase{"not finite becomes 0",
                   QRectF(std::numeric_limits<double>::quiet_NaN(), 0,
                          std::numeric_limits<double>::infinity(), 1),
                   LayoutFlagAll, QSizeF(400, 300), QRectF(0, 0, 0, 300)}));

TEST(ProportionalLayoutTest, AutoWidthIsMeasuredWithTheKnownHeight) {
  QSizeF constraint;
  const QRectF r = ProportionalLayout::ComputeBounds(QRectF(5, 6, AutoSize, 40), LayoutFlagNone,
                                                     QSizeF(400, 300), [&](QSizeF given) {
                                                       constraint = given;
                                                       // The height of 99 must be ignored, because the
                                                       // bounds already fix it at 40.
                                                       return QSizeF(12, 99);
                                                     });
  // The unknown width is offered as the full region width, and the known height is passed as it
  // is.
  EXPECT_EQ(constraint, QSizeF(400, 40));
  EXPECT_EQ(r.height(), 40);
  EXPECT_EQ(r.width(), 12);
}

TEST(ProportionalLayoutTest, ChildrenAreMovedByTheRegionOrigin) {
  // Qt requires an application object before the first widget is created.
  TestApplication();
  QWidget parent;
  // The parent takes ownership of the layout and of the widgets added to it, so the test deletes
  // none of them.
  auto* layout = new ProportionalLayout(&parent);
  auto* left = new QWidget;
  auto* right = new QWidget;
  layout->addWidget(left);
  layout->addWidget(right);
  layout->SetLayoutFlags(left, LayoutFlagAll);
  layout->SetLayoutBounds(left, QRectF(0, 0, 0.25, 1));
  layout->SetLayoutFlags(right, LayoutFlagAll);
  layout->SetLayoutBounds(right, QRectF(0.25, 0, 0.75, 1));
  layout->LayoutChildren(10, 20, 400, 300);
  EXPECT_EQ(left->geometry(), QRect(10, 20, 100, 300));
  // The origin is added after scaling: 10 + 0.25 * 400 = 110.
  EXPECT_EQ(right->geometry(), QRect(110, 20, 300, 300));
  EXPECT_EQ(layout->LayoutFlags(right), LayoutFlagAll);
  EXPECT_EQ(layout->LayoutBounds(right), QRectF(0.25, 0, 0.75, 1));
}

TEST(ProportionalLayoutTest, ResizingTheParentLaysOutAgain) {
  TestApplication();
  QWidget parent;
  auto* layout = new ProportionalLayout(&parent);
  auto* child = new QWidget;
  layout->addWidget(child);
  layout->SetLayoutFlags(child, LayoutFlagAll);
  layout->SetLayoutBounds(child, QRectF(0.5, 0.5, 0.5, 0.5));
  parent.resize(200, 100);
  parent.show();
  // Carries out the pending layout at once, without waiting for the event loop.
  layout->activate();
  EXPECT_EQ(child->geometry(), QRect(100, 50, 100, 50));
  parent.resize(400, 300);
  layout->activate();
  // The fractions are applied to the new size, 0.5 * 400 = 200 and 0.5 * 300 = 150, so pixel
  // results from the first pass must not be reused.
  EXPECT_EQ(child->geometry(), QRect(200, 150, 200, 150));
}

TEST(ProportionalLayoutTest, ValuesFollowTheirChildWhenOthersLeave) {
  TestApplication();
  QWidget parent;
  auto* layout = new ProportionalLayout(&parent);
  QWidget* children[4];
  for (int i = 0; i < 4; ++i) {
    children[i] = new QWidget;
    layout->addWidget(children[i]);
    layout->SetLayoutFlags(children[i], LayoutFlagAll);
    // In a width of 400, child i starts at 100 * i.
    layout->SetLayoutBounds(children[i], QRectF(0.25 * i, 0, 0.25, 1));
  }
  // One leaves the layout, one is destroyed, one is set again after both.
  layout->removeWidget(children[1]);
  // Destroying a widget also takes it out of its layout. children[1] was merely removed: it still
  // belongs to the parent widget and stays usable below.
  delete children[2];
  // This child is now the second item instead of the fourth, so values kept by position would go
  // to the wrong child.
  layout->SetLayoutBounds(children[3], QRectF(0.5, 0, 0.5, 1));
  ASSERT_EQ(layout->count(), 2);
  layout->LayoutChildren(0, 0, 400, 300);
  EXPECT_EQ(children[0]->geometry(), QRect(0, 0, 100, 300));
  EXPECT_EQ(children[3]->geometry(), QRect(200, 0, 200, 300));
  // A child that left has no values, and setting them does nothing until it is added again.
  EXPECT_EQ(layout->LayoutFlags(children[1]), LayoutFlagNone);
  layout->SetLayoutFlags(children[1], LayoutFlagAll);
  EXPECT_EQ(layout->LayoutFlags(children[1]), LayoutFlagNone);
  layout->addWidget(children[1]);
  // Neither the flags from before the removal nor those set while outside come back; the child
  // starts with no flags, at 0, 0 and with automatic size.
  EXPECT_EQ(layout->LayoutFlags(children[1]), LayoutFlagNone);
  EXPECT_EQ(layout->LayoutBounds(children[1]), QRectF(0, 0, AutoSize, AutoSize));
}

}  // namespace
