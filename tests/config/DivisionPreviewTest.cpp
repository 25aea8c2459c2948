// The division previews drawn on the recording canvas: the cleared surface, the frame, and the
// lines at the weighted positions, for each editor.

#include <gtest/gtest.h>

#include <QPushButton>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/ColumnsLayoutEditor.h"
#include "config/DivisionPicker.h"
#include "config/RowsLayoutEditor.h"
#include "config/UniformLayoutEditor.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/testkit/RecordingCanvas.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

using Op = RecordingCanvas::Op;
using OpKind = RecordingCanvas::OpKind;

// Endpoints of one recorded line, comparable so that a whole preview can be checked with one
// EXPECT_EQ. The comparison is exact on floats and respects direction: a line drawn from its other
// end does not match.
struct Line {
  float x0, y0, x1, y1;
  friend bool operator==(const Line&, const Line&) = default;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failed comparison would print
// the raw bytes of the struct.
void PrintTo(const Line& line, std::ostream* out) {
  *out << "(" << line.x0 << ", " << line.y0 << ") - (" << line.x1 << ", " << line.y1 << ")";
}

class DivisionPreviewTest : public ScreenLayoutFixture {
 protected:
  // The editor of `kind` over a working copy of a screen stored with `storedKind` (default: the
  // same kind).
  template <class Editor>
  Editor& Make(const std::string& kind, const std::vector<PaneFixture>& panes,
               std::string storedKind = "") {
    // The old editor was built on the old copy, so it goes first, and both go before Start sets up
    // the next screen. Tests that call Make in a loop rely on this order.
    editor_.reset();
    copy_.reset();
    Start(ScreenSection("S0", "A", storedKind.empty() ? kind : storedKind, panes));
    // The kind is text for the stored section and a number for the working copy, so it must parse
    // as one: std::stoi throws otherwise.
    copy_ = WorkingCopy(0, std::stoi(kind));
    auto editor = std::make_unique<Editor>(*copy_, surface_);
    // Taken before the pointer is moved into the base-class member. Moving hands over ownership
    // without moving the editor itself, so the reference holds until the next Make.
    Editor& made = *editor;
    editor_ = std::move(editor);
    return made;
  }
  // Draws the current editor on a fresh canvas and returns only the line operations, in drawing
  // order. Make must have run first. The canvas stays in canvas_, where a test can still read the
  // full list of operations.
  std::vector<Line> Lines(int width, int height) {
    canvas_ = std::make_unique<RecordingCanvas>(width, height);
    editor_->Draw(*canvas_);
    std::vector<Line> lines;
    for (const Op& op : canvas_->OpsOfKind(OpKind::Line)) {
      lines.push_back(Line{op.p0.x, op.p0.y, op.p1.x, op.p1.y});
    }
    return lines;
  }

  // Members are destroyed in reverse order, so the editor goes before the copy and the surface it
  // was built with.
  CanvasView surface_;
  std::unique_ptr<PaneContainer> copy_;
  std::unique_ptr<LayoutEditorView> editor_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

TEST_F(DivisionPreviewTest, EveryPreviewStartsClearedAndFramedWithOneStroke) {
  // Two panes, one of them with two elements, so that there are dividing lines to check besides
  // the clear and the frame.
  Make<ColumnsLayoutEditor>("2", {{"1", {"1", "1"}}, {"1", {"1"}}});
  Lines(300, 200);
  const std::vector<Op>& ops = canvas_->ops();
  // An assertion rather than an expectation, because the next lines index the first two
  // operations.
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, OpKind::Clear);
  EXPECT_EQ(ops[0].color, DefaultFillColor);
  EXPECT_EQ(ops[1].kind, OpKind::Rect);
  // The frame's right and bottom edges lie three units inside the canvas.
  EXPECT_EQ(ops[1].rect, Rect::FromXywh(1, 1, 296, 196));
  // Operation 0 is the clear, so the stroke check starts at the frame and goes on through every
  // line after it.
  for (std::size_t i = 1; i < ops.size(); ++i) {
    EXPECT_EQ(ops[i].paint.style(), PaintStyle::Stroke);
    EXPECT_EQ(ops[i].paint.color(), DefaultTextColor);
    EXPECT_EQ(ops[i].paint.strokeWidth(), 2);
    EXPECT_FALSE(ops[i].paint.antialias());
  }
}

TEST_F(DivisionPreviewTest, ColumnsDividePanesEdgeToEdgeAndElementsWithinTheirPane) {
  // Pane weights 1, 2 and 1 add up to 4, so over a width of 300 the dividers fall at 75 and 75 +
  // 150 = 225. The middle pane's elements weigh 1 and 3, which puts their line at 200 * 1 / 4 =
  // 50, between those two dividers.
  Make<ColumnsLayoutEditor>("2", {{"1", {"1"}}, {"2", {"1", "3"}}, {"1", {"1"}}});
  EXPECT_EQ(
      Lines(300, 200), (std::vector<Line>{{75, 0, 75, 200},     // between panes 1 and 2
                                          {75, 50, 225, 50},    // pane 2: elements 1 and 3 of 200
                                          {225, 0, 225, 200}})  // between panes 2 and 3
  );
}

TEST_F(DivisionPreviewTest, RowsAreTheColumnsWithTheAxesSwapped) {
  // Same weights as in the columns test on a canvas with its sides swapped, so each line is the
  // other one with x and y exchanged: (75, 0, 75, 200) becomes (0, 75, 200, 75).
  Make<RowsLayoutEditor>("1", {{"1", {"1"}}, {"2", {"1", "3"}}, {"1", {"1"}}});
  EXPECT_EQ(Lines(200, 300),
            (std::vector<Line>{{0, 75, 200, 75}, {50, 75, 50, 225}, {0, 225, 200, 225}}));
}

TEST_F(DivisionPreviewTest, OnePaneOfOneElementDrawsOnlyTheFrame) {
  for (const char* kind : {"1", "2"}) {
    SCOPED_TRACE(kind);
    // The editor type is a template argument fixed at compile time, so the run-time kind has to
    // choose between two calls.
    if (std::string(kind) == "1") {
      Make<RowsLayoutEditor>(kind, {{"3", {"4"}}});
    } else {
      Make<ColumnsLayoutEditor>(kind, {{"3", {"4"}}});
    }
    EXPECT_TRUE(Lines(300, 200).empty());
  }
}

TEST_F(DivisionPreviewTest, PickerChangesShowAtOnce) {
  auto& editor = Make<ColumnsLayoutEditor>("2", {{"1", {"1"}}});
  editor.AddButton().click();
  // Index 1 is the pane just added. Weights 1 and 3 put the divider at 400 * 1 / 4 = 100, with no
  // Apply in between.
  editor.PaneWeightPicker(1).SetValue(3);
  EXPECT_EQ(Lines(400, 100), (std::vector<Line>{{100, 0, 100, 100}}));
}

TEST_F(DivisionPreviewTest, UniformDrawsEqualRowsAndColumnsAndNoLineForOne) {
  // Three panes make three rows of 100. Only the top one has two elements, so the vertical line at
  // 150 stops at y = 100.
  auto& editor = Make<UniformLayoutEditor>("0", {{"1", {"1", "1"}}, {"1", {"1"}}, {"1", {"1"}}});
  EXPECT_EQ(Lines(300, 300),
            (std::vector<Line>{{0, 100, 300, 100}, {0, 200, 300, 200}, {150, 0, 150, 100}}));
  // A picked count holds for all rows, so the verticals now run the full height as single lines.
  editor.columnsPicker().SetValue(3);
  EXPECT_EQ(Lines(300, 300),
            (std::vector<Line>{
                {0, 100, 300, 100}, {0, 200, 300, 200}, {100, 0, 100, 300}, {200, 0, 200, 300}}));
  editor.rowsPicker().SetValue(1);
  editor.columnsPicker().SetValue(1);
  EXPECT_TRUE(Lines(300, 300).empty());
}

// The grid preview draws every pane with the element count that Save writes: the elements that an
// unchanged Save keeps, the picked count once the user has picked one, the shown count for a new
// pane. Counted from the lines: a row's columns are the vertical lines across its middle, plus 1.
TEST_F(DivisionPreviewTest, UniformShowsEveryPaneWithTheCountThatApplyWrites) {
  // One screen, the picks made on it, and the columns expected in each row from the top, both as
  // drawn and as written by Apply.
  struct Case {
    const char* what;
    std::vector<PaneFixture> panes;
    int rows;     // 0: unchanged
    int columns;  // 0: unchanged
    std::vector<int> counts;
  };
  // In the third case the rows hold 2 and 1 elements and a third row is added: the old rows keep
  // their counts and the new one gets 2, giving 2, 1, 2.
  const Case cases[] = {
      {"rows of 1 and 3, unchanged", {{"1", {"1"}}, {"1", {"1", "1", "1"}}}, 0, 0, {1, 3}},
      {"rows of 3 and 1, unchanged", {{"1", {"1", "1", "1"}}, {"1", {"1"}}}, 0, 0, {3, 1}},
      {"a row added takes the shown count", {{"1", {"1", "1"}}, {"1", {"1"}}}, 3, 0, {2, 1, 2}},
      {"a picked count reaches every row", {{"1", {"1"}}, {"1", {"1", "1", "1"}}}, 0, 2, {2, 2}},
      {"a row dropped", {{"1", {"1"}}, {"1", {"1", "1", "1"}}}, 1, 0, {1}},
  };
  const int width = 300;
  const int height = 240;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stored as kind 1 but copied and edited as kind 0, so the counts come from a screen of
    // another layout.
    auto& editor = Make<UniformLayoutEditor>("0", c.panes, "1");
    if (c.rows > 0) editor.rowsPicker().SetValue(c.rows);
    // Zero skips the picker altogether, since a picked count would replace the rows' own counts.
    if (c.columns > 0) editor.columnsPicker().SetValue(c.columns);
    const std::vector<Line> lines = Lines(width, height);
    const int rows = editor.rowsPicker().Value();
    std::vector<int> shown;
    for (int row = 0; row < rows; ++row) {
      // The middle of a row keeps clear of its borders. With two rows on 240 the middles are 60
      // and 180.
      const float middle = (static_cast<float>(row) + 0.5f) * height / static_cast<float>(rows);
      int crossing = 0;
      for (const Line& line : lines) {
        // Equal x means a vertical line. The test expects it drawn from top to bottom, and a line
        // spanning several rows counts in each of them: one from 0 to 240 crosses both 60 and 180.
        if (line.x0 == line.x1 && line.y0 < middle && middle < line.y1) ++crossing;
      }
      shown.push_back(crossing + 1);
    }
    EXPECT_EQ(shown, c.counts);
    // Applied only after the drawing was read, so the preview had to find the counts before they
    // were written to the copy.
    editor.Apply();
    std::vector<int> written;
    for (const auto& pane : copy_->panes()) {
      written.push_back(static_cast<int>(pane->elements().size()));
    }
    EXPECT_EQ(written, c.counts);
  }
}

TEST_F(DivisionPreviewTest, WeightsThatAddUpToNothingDrawFiniteLines) {
  for (const char* kind : {"1", "2"}) {
    SCOPED_TRACE(kind);
    // The pane weights add up to 0, and so do the second pane's elements, -1 and 1. Dividing by
    // such a total would give infinity or NaN.
    const std::vector<PaneFixture> panes = {{"0", {"0", "0"}}, {"0", {"-1", "1"}}};
    if (std::string(kind) == "1") {
      Make<RowsLayoutEditor>(kind, panes);
    } else {
      Make<ColumnsLayoutEditor>(kind, panes);
    }
    const std::vector<Line> lines = Lines(300, 200);
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(lines.empty());
    for (const Line& line : lines) {
      for (float value : {line.x0, line.y0, line.x1, line.y1}) EXPECT_TRUE(std::isfinite(value));
    }
  }
}

}  // namespace
