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
#include "display/PaneContainer.h"
#include "platform/CanvasView.h"
#include "platform/NamedColors.h"
#include "platform/testkit/RecordingCanvas.h"
#include "tests/config/ScreenLayoutTestKit.h"

namespace {

using Op = RecordingCanvas::Op;
using OpKind = RecordingCanvas::OpKind;

struct Line {
  float x0, y0, x1, y1;
  friend bool operator==(const Line&, const Line&) = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << "(" << line.x0 << ", " << line.y0 << ") - (" << line.x1 << ", " << line.y1 << ")";
}

class DivisionPreviewTest : public ScreenLayoutFixture {
 protected:
  template <class Editor>
  Editor& Make(const std::string& kind, const std::vector<PaneSpec>& panes) {
    editor_.reset();
    copy_.reset();
    Start(ScreenSection("S0", "A", kind, panes));
    copy_ = WorkingCopy(0, std::stoi(kind));
    auto editor = std::make_unique<Editor>(*copy_, surface_);
    Editor& made = *editor;
    editor_ = std::move(editor);
    return made;
  }
  std::vector<Line> Lines(int width, int height) {
    canvas_ = std::make_unique<RecordingCanvas>(width, height);
    editor_->Draw(*canvas_);
    std::vector<Line> lines;
    for (const Op& op : canvas_->OpsOfKind(OpKind::Line)) {
      lines.push_back(Line{op.p0.x, op.p0.y, op.p1.x, op.p1.y});
    }
    return lines;
  }

  CanvasView surface_;
  std::unique_ptr<PaneContainer> copy_;
  std::unique_ptr<LayoutEditorView> editor_;
  std::unique_ptr<RecordingCanvas> canvas_;
};

TEST_F(DivisionPreviewTest, EveryPreviewStartsClearedAndFramedWithOneStroke) {
  Make<ColumnsLayoutEditor>("2", {{"1", {"1", "1"}}, {"1", {"1"}}});
  Lines(300, 200);
  const std::vector<Op>& ops = canvas_->ops();
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, OpKind::Clear);
  EXPECT_EQ(ops[0].color, DefaultFillColor);
  EXPECT_EQ(ops[1].kind, OpKind::Rect);
  // The frame's right and bottom edges lie three units inside the canvas.
  EXPECT_EQ(ops[1].rect, Rect::FromXywh(1, 1, 296, 196));
  for (std::size_t i = 1; i < ops.size(); ++i) {
    EXPECT_EQ(ops[i].paint.style(), PaintStyle::Stroke);
    EXPECT_EQ(ops[i].paint.color(), DefaultTextColor);
    EXPECT_EQ(ops[i].paint.strokeWidth(), 2);
    EXPECT_FALSE(ops[i].paint.antialias());
  }
}

TEST_F(DivisionPreviewTest, ColumnsDividePanesEdgeToEdgeAndElementsWithinTheirPane) {
  Make<ColumnsLayoutEditor>("2", {{"1", {"1"}}, {"2", {"1", "3"}}, {"1", {"1"}}});
  EXPECT_EQ(
      Lines(300, 200), (std::vector<Line>{{75, 0, 75, 200},     // between panes 1 and 2
                                          {75, 50, 225, 50},    // pane 2: elements 1 and 3 of 200
                                          {225, 0, 225, 200}})  // between panes 2 and 3
  );
}

TEST_F(DivisionPreviewTest, RowsAreTheColumnsWithTheAxesSwapped) {
  Make<RowsLayoutEditor>("1", {{"1", {"1"}}, {"2", {"1", "3"}}, {"1", {"1"}}});
  EXPECT_EQ(Lines(200, 300),
            (std::vector<Line>{{0, 75, 200, 75}, {50, 75, 50, 225}, {0, 225, 200, 225}}));
}

TEST_F(DivisionPreviewTest, OnePaneOfOneElementDrawsOnlyTheFrame) {
  for (const char* kind : {"1", "2"}) {
    SCOPED_TRACE(kind);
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
  editor.PaneWeightPicker(1).SetValue(3);
  EXPECT_EQ(Lines(400, 100), (std::vector<Line>{{100, 0, 100, 100}}));
}

TEST_F(DivisionPreviewTest, UniformDrawsEqualRowsAndColumnsAndNoLineForOne) {
  auto& editor = Make<UniformLayoutEditor>("0", {{"1", {"1", "1"}}, {"1", {"1"}}, {"1", {"1"}}});
  EXPECT_EQ(Lines(300, 300),
            (std::vector<Line>{{0, 100, 300, 100}, {0, 200, 300, 200}, {150, 0, 150, 300}}));
  editor.rowsPicker().SetValue(1);
  editor.columnsPicker().SetValue(1);
  EXPECT_TRUE(Lines(300, 300).empty());
}

TEST_F(DivisionPreviewTest, WeightsThatAddUpToNothingDrawFiniteLines) {
  for (const char* kind : {"1", "2"}) {
    SCOPED_TRACE(kind);
    const std::vector<PaneSpec> panes = {{"0", {"0", "0"}}, {"0", {"-1", "1"}}};
    if (std::string(kind) == "1") {
      Make<RowsLayoutEditor>(kind, panes);
    } else {
      Make<ColumnsLayoutEditor>(kind, panes);
    }
    const std::vector<Line> lines = Lines(300, 200);
    EXPECT_FALSE(lines.empty());
    for (const Line& line : lines) {
      for (float value : {line.x0, line.y0, line.x1, line.y1}) EXPECT_TRUE(std::isfinite(value));
    }
  }
}

}  // namespace
