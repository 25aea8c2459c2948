/*
 * Checks where a screen puts its elements for each arrangement kind, and when it does so. Small
 * helpers write a screen section from nested weights, FakeScreenHost builds the container from it,
 * and ElementRects sizes, shows and lays out the screen before collecting the geometries in pane
 * order. Kind 1 stacks panes as rows, kind 2 sets them side by side as columns, and other kinds
 * use the uniform grid. Later tests change weights, element counts or the kind on a built screen
 * and measure again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <vector>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "display/UniformPaneContainer.h"
#include "platform/drawing/CanvasView.h"

namespace {

// Forces a finished layout and then reads the rectangles pane by pane, so the result can be
// compared with a flat list.
std::vector<QRect> ElementRects(PaneContainer& screen, QSize size) {
  screen.resize(size);
  screen.show();
  // Runs a pending layout now; otherwise Qt would leave it to a later event and the geometries
  // could be stale.
  screen.layout().activate();
  std::vector<QRect> rects;
  for (const auto& pane : screen.panes()) {
    for (const DisplayElement* element : pane->elements()) rects.push_back(element->geometry());
  }
  return rects;
}

// The screen section to build and the rectangles its elements must end up with.
struct ArrangeCase {
  const char* what;
  std::string screenXml;        // one screen section
  std::vector<QRect> expected;  // 400 x 300, elements in pane order
};

std::string Element(const char* tag, int weight) {
  return std::string("<") + tag + " name=\"n\" kind=\"0\" decimals=\"1\" weight=\"" +
         std::to_string(weight) + "\"/>";
}

// Each pair is a pane weight with the weights of its elements. {{1, {1}}, {3, {1, 2}}} gives two
// panes, the second with three times the weight and two elements weighted 1 and 2.
std::string Screen(int kind, const std::vector<std::pair<int, std::vector<int>>>& panes) {
  std::string xml = "<ScreenTag0 name=\"S\" kind=\"" + std::to_string(kind) + "\">";
  int p = 0;
  for (const auto& [weight, elements] : panes) {
    xml += "<PaneTag" + std::to_string(p++) + " weight=\"" + std::to_string(weight) + "\">";
    int e = 0;
    for (int ew : elements) xml += Element(("ElementTag" + std::to_string(e++)).c_str(), ew);
    // The counter has already moved on, so one is taken off to close the same tag that was opened.
    xml += "</PaneTag" + std::to_string(p - 1) + ">";
  }
  return xml + "</ScreenTag0>";
}

class ArrangeTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeTest, PlacesEveryElement) {
  const ArrangeCase& c = GetParam();
  FakeScreenHost host(c.screenXml);
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  EXPECT_EQ(ElementRects(*screen, QSize(400, 300)), c.expected) << c.what;
  for (const auto& pane : screen->panes()) {
    for (DisplayElement* element : pane->elements()) {
      EXPECT_EQ(screen->layout().LayoutFlags(element), LayoutFlagAll);
      // The canvas fills the element inside the frame padding, and nothing widens a narrow one.
      const int padding = DisplayElement::FramePadding;
      // The lower limit of 0 matters for the elements only 4 pixels wide, where taking the padding
      // off both sides could give a negative width.
      EXPECT_EQ(element->canvasView().geometry(),
                QRect(padding, padding, std::max(0, element->width() - 2 * padding),
                      std::max(0, element->height() - 2 * padding)))
          << c.what;
    }
  }
}

// Edges are rounded, not sizes: a third of 400 puts the edges at 133 and 267, so the middle column
// is 134 wide. Pane weights 1 and 3 split 300 into 75 and 225. Negative weights count as 0, and
// when nothing positive is left the shares are equal. The last case would overflow if two weights
// of INT_MAX were added as int.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ArrangeTest,
    ::testing::Values(
        ArrangeCase{"uniform: rows of 1 and 3 equal columns, weights ignored",
                    Screen(0, {{1, {1}}, {5, {1, 4, 1}}}),
                    {QRect(0, 0, 400, 150), QRect(0, 150, 133, 150), QRect(133, 150, 134, 150),
                     QRect(267, 150, 133, 150)}},
        ArrangeCase{"unknown kind 7 is arranged as uniform",
                    Screen(7, {{1, {1, 1}}}),
                    {QRect(0, 0, 200, 300), QRect(200, 0, 200, 300)}},
        ArrangeCase{"rows: heights by pane weight, widths by element weight",
                    Screen(1, {{1, {1}}, {3, {1, 2, 1}}}),
                    {QRect(0, 0, 400, 75), QRect(0, 75, 100, 225), QRect(100, 75, 200, 225),
                     QRect(300, 75, 100, 225)}},
        ArrangeCase{"columns: pane weights 1 and 3, element weights 2 and 2",
                    Screen(2, {{1, {1}}, {3, {2, 2}}}),
                    {QRect(0, 0, 100, 300), QRect(100, 0, 300, 150), QRect(100, 150, 300, 150)}},
        ArrangeCase{"rows: elements narrower than their frame padding keep their width",
                    Screen(1, {{1, {1, 98, 1}}}),
                    {QRect(0, 0, 4, 300), QRect(4, 0, 392, 300), QRect(396, 0, 4, 300)}},
        ArrangeCase{"rows: all pane weights 0 share equally",
                    Screen(1, {{0, {1}}, {0, {1}}}),
                    {QRect(0, 0, 400, 150), QRect(0, 150, 400, 150)}},
        ArrangeCase{"columns: a negative pane weight counts as 0",
                    Screen(2, {{-2, {1}}, {2, {1}}}),
                    {QRect(0, 0, 0, 300), QRect(0, 0, 400, 300)}},
        ArrangeCase{"columns: all element weights 0 or negative share equally",
                    Screen(2, {{1, {0, -1, 0}}}),
                    {QRect(0, 0, 400, 100), QRect(0, 100, 400, 100), QRect(0, 200, 400, 100)}},
        ArrangeCase{"rows: the largest weights do not overflow their sum",
                    Screen(1, {{INT_MAX, {INT_MAX, INT_MAX}}, {INT_MAX, {1}}}),
                    {QRect(0, 0, 200, 150), QRect(200, 0, 200, 150), QRect(0, 150, 400, 150)}}));

// Stacked elements must leave neither a gap nor an overlap. Rounding each height by itself would
// fail: at 740 a third is 246.67, and three times 247 is 741.
TEST(ScreenArrangementTest, StackedElementsMeetOnEveryPixelRow) {
  for (const std::vector<int>& weights : {std::vector<int>{1, 1, 1}, std::vector<int>{1, 2, 1}}) {
    FakeScreenHost host(Screen(2, {{1, weights}}));
    std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
    // Runs over 21 heights in a row so that every remainder of a division by 3 or by 4 occurs.
    for (int height = 740; height <= 760; ++height) {
      SCOPED_TRACE("weights " + std::to_string(weights[1]) + ", height " + std::to_string(height));
      const std::vector<QRect> rects = ElementRects(*screen, QSize(400, height));
      int nextRow = 0;
      for (const QRect& rect : rects) {
        EXPECT_EQ(rect.top(), nextRow);
        // The bottom of a QRect is its last row inside, so the next element starts one further
        // down.
        nextRow = rect.bottom() + 1;
      }
      EXPECT_EQ(nextRow, height);
    }
  }
}

// Negative weights become 0 and a sum of 0 turns into equal shares, which avoids dividing by zero.
// The expected shares are quarters and halves, exact in binary, so they can be compared without a
// tolerance.
TEST(WeightSharesTest, Table) {
  struct Case {
    std::vector<int> weights;
    std::vector<double> shares;
  };
  const Case cases[] = {
      {{}, {}},
      {{1}, {1.0}},
      {{1, 3}, {0.25, 0.75}},
      {{0, 0}, {0.5, 0.5}},
      {{-5, 5}, {0.0, 1.0}},
      {{-1, -1, -1, -1}, {0.25, 0.25, 0.25, 0.25}},
      {{INT_MAX, INT_MAX}, {0.5, 0.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(PaneContainer::WeightShares(c.weights), c.shares);
}

TEST(ScreenArrangementTest, ReplacedAndAddedElementsAreArranged) {
  FakeScreenHost host(Screen(1, {{1, {1, 1}}}));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  Pane& pane = *screen->panes()[0];
  // Raises the pane from two elements to four. The new ones weigh as much as the old, so the
  // fourth takes the last quarter, from 300 to 400.
  pane.EnsureElementCount(4);
  screen->Arrange();
  const std::vector<QRect> rects = ElementRects(*screen, QSize(400, 300));
  ASSERT_EQ(rects.size(), 4u);
  EXPECT_EQ(rects[3], QRect(300, 0, 100, 300));
}

TEST(ScreenArrangementTest, AHiddenScreenIsLaidOutWhenShownAndAgainAfterEachChange) {
  FakeScreenHost host(Screen(1, {{1, {1, 1}}}));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  screen->hide();
  screen->resize(400, 300);
  // Nothing but the show itself lays the screen out.
  screen->show();
  const std::vector<DisplayElement*>& elements = screen->panes()[0]->elements();
  EXPECT_EQ(elements[0]->geometry(), QRect(0, 0, 200, 300));
  EXPECT_EQ(elements[1]->geometry(), QRect(200, 0, 200, 300));
  elements[0]->SetWeight(3);
  screen->Arrange();
  // Delivers the layout request that Arrange left in the event queue; weights 3 and 1 then split
  // the width into 300 and 100.
  QCoreApplication::processEvents();
  EXPECT_EQ(elements[0]->geometry(), QRect(0, 0, 300, 300));
  EXPECT_EQ(elements[1]->geometry(), QRect(300, 0, 100, 300));
}

// Setting the kind does not rearrange a screen that is already built: the panes stay stacked as
// rows, 75 and 225 high, although the kind now reads 2.
TEST(ScreenArrangementTest, SetKindChangesOnlyTheFieldAndTheAttribute) {
  FakeScreenHost host(Screen(1, {{1, {1}}, {3, {1}}}));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  screen->SetKind(2);
  EXPECT_EQ(screen->kind(), 2);
  EXPECT_STREQ(screen->section().attribute("kind").value(), "2");
  EXPECT_EQ(ElementRects(*screen, QSize(400, 300)),
            (std::vector<QRect>{QRect(0, 0, 400, 75), QRect(0, 75, 400, 225)}));
}

// A different arrangement comes from building a copy. The same weights 1 and 3 now split the width
// into 100 and 300 instead of the height.
TEST(ScreenArrangementTest, CopyAsKindArrangesByTheNewKind) {
  FakeScreenHost host(Screen(1, {{1, {1}}, {3, {1}}}));
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  std::unique_ptr<PaneContainer> copy = screen->CopyAsKind(2);
  EXPECT_EQ(copy->kind(), 2);
  EXPECT_EQ(ElementRects(*copy, QSize(400, 300)),
            (std::vector<QRect>{QRect(0, 0, 100, 300), QRect(100, 0, 300, 300)}));
  // The original and its section are untouched.
  EXPECT_STREQ(screen->section().attribute("kind").value(), "1");
}

}  // namespace
