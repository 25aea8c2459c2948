/*
 * Checks where the horizontal and vertical bars put their frame, fill, middle line and texts, and
 * which colours they show. A test builds a bar from a settings string through KindFixture, sets a
 * value and then draws. Record keeps the drawing operations for exact checks of coordinates and
 * order, while Render gives an image for checks of single pixels. Layout results such as frameRect
 * are read after a drawing at a known size, since they depend on that size. Most expected numbers
 * come from surfaces of 300 x 200 for the horizontal bar and 200 x 300 for the vertical one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "KindTestKit.h"
#include "display/DisplayTexts.h"
#include "display/HorizontalBarElement.h"
#include "display/VerticalBarElement.h"
#include "platform/drawing/NamedColors.h"

namespace {

using Op = RecordingCanvas::Op;
using OpKind = RecordingCanvas::OpKind;

// White text on a black fill colour is what the pixel tests count on: a fill outside any band
// shows white, and the cleared surface shows black.
std::string BarXml(int kind, const std::string& attributes) {
  return "<E name=\"v\" caption=\"Speed\" kind=\"" + std::to_string(kind) +
         "\" decimals=\"0\" textColor=\"#FFFFFFFF\" fillColor=\"#FF000000\" " + attributes + "/>";
}

// The rectangles drawn: [0] the fill, [1] the frame (when a bar is drawn at all).
std::vector<Rect> Rects(const RecordingCanvas& canvas) {
  // Keeps the drawing order, which is what gives the indexes their meaning. Callers check for two
  // rectangles before they use [0] and [1].
  std::vector<Rect> rects;
  for (const Op& op : canvas.OpsOfKind(OpKind::Rect)) rects.push_back(op.rect);
  return rects;
}

// Finds the first text operation with exactly this text, or gives nullptr. The pointer leads into
// the canvas's own list, so the canvas must outlive it.
const Op* TextOp(const RecordingCanvas& canvas, const std::string& text) {
  for (const Op& op : canvas.ops()) {
    if (op.kind == OpKind::Text && op.text == text) return &op;
  }
  return nullptr;
}

// On 300 x 200 the bottom line of texts is at 200 - 5 = 195. The frame ends one text size above
// it, at 195 - 40 = 155, and is 55 thick, so its top is at 100.
TEST(HorizontalBarTest, LayoutPlacesFrameAndTexts) {
  KindFixture f(BarXml(HorizontalBarElement::TypeCode, ""));
  f.Build();
  auto& bar = f.As<HorizontalBarElement>();
  bar.SetValue("", 50);
  auto canvas = Record(bar, 300, 200);
  EXPECT_DOUBLE_EQ(bar.textSize(), 40);
  EXPECT_EQ(bar.captionPoint(), (Point{0, 40}));
  EXPECT_EQ(bar.frameRect(), Rect::FromLtrb(5, 100, 290, 155));
  EXPECT_EQ(bar.minimumPoint(), (Point{0, 195}));
  EXPECT_FLOAT_EQ(bar.maximumPoint().y, 195);
  // The maximum is aligned to the right edge: its start is the surface width less its own measured
  // width.
  EXPECT_FLOAT_EQ(bar.maximumPoint().x, 300 - bar.labelPaint().MeasureText(DefaultMaximumText));
  const Op* value = TextOp(*canvas, "50");
  ASSERT_NE(value, nullptr);
  EXPECT_FLOAT_EQ(value->p0.y, 195);
  // Centred by the width of the paint it is drawn with.
  EXPECT_FLOAT_EQ(value->p0.x, (300 - bar.valuePaint().MeasureText("50")) / 2);
  EXPECT_FLOAT_EQ(value->paint.textSize(), 40);
  const Op* caption = TextOp(*canvas, "Speed");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->p0, (Point{0, 40}));
  EXPECT_FLOAT_EQ(caption->paint.textSize(), 40);
  // Texts before the bar, the bar before its frame, then the middle line.
  const std::vector<Rect> rects = Rects(*canvas);
  // Guards the indexing below. The frame comes second so that the fill cannot paint over its
  // outline.
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1], bar.frameRect());
  EXPECT_EQ(canvas->OpsOfKind(OpKind::Rect)[1].paint.style(), PaintStyle::Stroke);
  EXPECT_FLOAT_EQ(canvas->OpsOfKind(OpKind::Rect)[1].paint.strokeWidth(), 2);
  const std::vector<Op> lines = canvas->OpsOfKind(OpKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  // The middle of the frame: half of its length of 285 is 142.5, so the line stands at x = 147.5
  // and runs from the frame's top to its bottom.
  EXPECT_EQ(lines[0].p0, (Point{5 + 142.5f, 100}));
  EXPECT_EQ(lines[0].p1, (Point{5 + 142.5f, 155}));
}

// The thickness is 55 times the scale, while the bottom stays at 155: scale 2 gives 155 - 110 = 45
// and scale 0.5 gives 155 - 27.5 = 127.5.
TEST(HorizontalBarTest, TextScaleSetsTheThicknessUpwardsFromTheBottomEdge) {
  for (const auto& [scale, top] : {std::pair{"2", 45.0f}, std::pair{"0.5", 127.5f}}) {
    KindFixture f(
        BarXml(HorizontalBarElement::TypeCode, std::string("textScale=\"") + scale + "\""));
    f.Build();
    auto& bar = f.As<HorizontalBarElement>();
    // The canvas is dropped; the drawing is needed only for the layout it leaves in the bar.
    Record(bar, 300, 200);
    EXPECT_FLOAT_EQ(bar.frameRect().top, top) << scale;
    EXPECT_FLOAT_EQ(bar.frameRect().bottom, 155) << scale;
    EXPECT_FLOAT_EQ(bar.labelPaint().textSize(), 40) << scale;  // texts keep their size
  }
}

// One row of the fill table. The top and bottom of fill are left at 0 and not compared; the loop
// checks those edges against the frame's 100 and 155.
struct FillCase {
  const char* name;
  const char* attributes;
  double value;
  Rect fill;  // along-direction edges checked; the others are the frame's
  bool middleLine;
};

// With the range 0 to 100 a value of 25 covers 285 / 4 = 71.25. Normally the fill starts at the
// left edge, 5; in reverse it ends at the right edge, so it starts at 290 - 71.25 = 218.75.
// Centred, it lies between the middle, 147.5, and the value: 25 gives 76.25 to 147.5 and 75 gives
// 147.5 to 218.75. A value of 150 stops at the frame's end, 290.
TEST(HorizontalBarTest, FillFollowsValueDirectionAndCentre) {
  // Frame 5 .. 290 (length 285).
  const FillCase cases[] = {
      {"normal half", "", 50, Rect::FromLtrb(5, 0, 147.5f, 0), true},
      {"normal above the range fills all", "", 150, Rect::FromLtrb(5, 0, 290, 0), true},
      {"normal at the lower bound is empty", "", 0, Rect::FromLtrb(5, 0, 5, 0), true},
      {"reverse quarter", "rangeOption=\"1\"", 25, Rect::FromLtrb(290 - 71.25f, 0, 290, 0), true},
      {"centred below the middle", "centred=\"1\"", 25, Rect::FromLtrb(76.25f, 0, 147.5f, 0), true},
      {"centred above the middle", "centred=\"1\"", 75, Rect::FromLtrb(147.5f, 0, 218.75f, 0),
       true},
      {"centred at the middle is empty", "centred=\"1\"", 50, Rect::FromLtrb(147.5f, 0, 147.5f, 0),
       true},
      {"centred wins over reverse", "centred=\"1\" rangeOption=\"1\"", 75,
       Rect::FromLtrb(147.5f, 0, 218.75f, 0), true},
      {"inverted bounds: no middle line", "minimum=\"100\" maximum=\"0\"", 50,
       Rect::FromLtrb(5, 0, 290, 0), false},
  };
  for (const FillCase& c : cases) {
    KindFixture f(BarXml(HorizontalBarElement::TypeCode, c.attributes));
    f.Build();
    auto& bar = f.As<HorizontalBarElement>();
    bar.SetValue("", c.value);
    auto canvas = Record(bar, 300, 200);
    const std::vector<Rect> rects = Rects(*canvas);
    // An empty fill is still drawn, as a rectangle without width, so the count is two in all the
    // cases here.
    ASSERT_EQ(rects.size(), 2u) << c.name;
    EXPECT_FLOAT_EQ(rects[0].left, c.fill.left) << c.name;
    EXPECT_FLOAT_EQ(rects[0].right, c.fill.right) << c.name;
    EXPECT_FLOAT_EQ(rects[0].top, 100) << c.name;
    EXPECT_FLOAT_EQ(rects[0].bottom, 155) << c.name;
    EXPECT_EQ(canvas->OpsOfKind(OpKind::Line).size(), c.middleLine ? 1u : 0u) << c.name;
  }
}

TEST(HorizontalBarTest, RangeTextsSwapSidesInReverse) {
  // A minimum of -5 has a text different from the maximum's, so the measured width below shows
  // which of the two stands at the right.
  KindFixture f(BarXml(HorizontalBarElement::TypeCode, "rangeOption=\"1\" minimum=\"-5\""));
  f.Build();
  auto& bar = f.As<HorizontalBarElement>();
  Record(bar, 300, 200);
  EXPECT_EQ(bar.maximumPoint(), (Point{0, 195}));
  EXPECT_FLOAT_EQ(bar.minimumPoint().x, 300 - bar.labelPaint().MeasureText("-5"));
}

// Where a text drawn on the canvas reaches: its advance and its ink, from the left edge.
struct Reach {
  float from;
  float to;
  float inkFrom;
  float inkTo;
};

// The advance is the room a text takes up in a line, the ink is what gets painted, and the two can
// differ at both ends. The ink rectangle is relative to the text's start, so x is added to it: a
// text at 100 with advance 30 and ink 2 to 28 reaches from 100 to 130 and inks 102 to 128.
Reach ReachOf(const Op& text) {
  Rect ink;
  const float width = text.paint.MeasureText(text.text, &ink);
  return {text.p0.x, text.p0.x + width, text.p0.x + ink.left, text.p0.x + ink.right};
}

// The value and the range texts share the bottom line. At every size, with values and range
// texts short and long, in both directions, the value keeps the gap from both range texts, and
// all three stay inside the surface; the value stays centred wherever it has the room.
TEST(HorizontalBarTest, TheValueKeepsAGapFromTheRangeTextsAtEverySize) {
  struct Case {
    const char* what;
    std::string attributes;
    double value;
  };
  const Case cases[] = {
      {"12.0 under a maximum of 100.0", "decimals=\"1\"", 12},
      {"a long value", "decimals=\"2\" maximum=\"100000\"", -12345.67},
      {"long range texts", "decimals=\"1\" minimum=\"-10000\" maximum=\"10000\"", 8888.8},
      {"reverse", "decimals=\"1\" rangeOption=\"1\" minimum=\"-50\"", -12.5},
  };
  // Wide, square and tall surfaces from a small preview up to a wide tile.
  const double aspects[] = {0.25, 0.4, 1.0, 2.0};
  for (const Case& c : cases) {
    for (const double aspect : aspects) {
      // The step of 13 varies the widths without drawing all of them: 30, 43, and so on up to 888.
      for (int width = 30; width <= 900; width += 13) {
        // The lower limit matters for small flat tiles: 30 x 0.25 would be a height of 7 and
        // becomes 20.
        const int height = std::max(20, static_cast<int>(width * aspect));
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(width) + " x " +
                     std::to_string(height));
        KindFixture f(BarXml(HorizontalBarElement::TypeCode, c.attributes));
        f.Build();
        auto& bar = f.As<HorizontalBarElement>();
        bar.SetValue("", c.value);
        auto canvas = Record(bar, width, height);
        const std::vector<Op> texts = canvas->OpsOfKind(OpKind::Text);
        // The texts come as caption, value, minimum, maximum. The indexes below depend on that
        // order, so it is checked before they are used.
        ASSERT_EQ(texts.size(), 4u);
        ASSERT_EQ(texts[1].text, bar.text());
        const bool reverse = bar.rangeOption();
        const Reach value = ReachOf(texts[1]);
        // The minimum is on the left normally and on the right in reverse, so the comparisons
        // below can speak of left and right alone.
        const Reach left = ReachOf(reverse ? texts[3] : texts[2]);
        const Reach right = ReachOf(reverse ? texts[2] : texts[3]);
        // The gap grows with the size of the range texts but does not fall below one pixel, so
        // tiny tiles keep the texts apart too.
        const float gap =
            std::max(1.0f, bar.labelPaint().textSize() * HorizontalBarElement::TextGapShare);
        // Allows for float rounding in the sums of positions and measured widths.
        constexpr float kSlack = 0.01f;
        EXPECT_GE(value.from - left.to, gap - kSlack);
        EXPECT_GE(right.from - value.to, gap - kSlack);
        EXPECT_GT(value.inkFrom, left.inkTo);
        EXPECT_GT(right.inkFrom, value.inkTo);
        EXPECT_GE(left.from, 0);
        EXPECT_LE(right.to, width + kSlack);
        // A value squeezed to no width would pass the gap checks, so it must still take up room.
        EXPECT_GT(value.to - value.from, 0);
        for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(texts[i].p0.y, height - 5.0f);
        const float centred = (width - (value.to - value.from)) / 2;
        // Centring is demanded only where it leaves the gap on both sides. With a width of 300 and
        // a value 40 wide the centred start is 130, so the left text must end at 130 - gap or
        // before, and the right one start at 170 + gap or later. Elsewhere the value may move
        // aside.
        if (centred >= left.to + gap && centred + (value.to - value.from) <= right.from - gap) {
          EXPECT_FLOAT_EQ(value.from, centred);
        }
      }
    }
  }
}

// With equal bounds the value's share of the range would be a division by zero, so there is no
// fill, frame or middle line. The four texts are still drawn.
TEST(HorizontalBarTest, AnEmptySpanDrawsOnlyTheTexts) {
  KindFixture f(BarXml(HorizontalBarElement::TypeCode, "minimum=\"7\" maximum=\"7\""));
  f.Build();
  auto& bar = f.As<HorizontalBarElement>();
  bar.SetValue("", 7);
  auto canvas = Record(bar, 300, 200);
  EXPECT_TRUE(canvas->OpsOfKind(OpKind::Rect).empty());
  EXPECT_TRUE(canvas->OpsOfKind(OpKind::Line).empty());
  EXPECT_EQ(canvas->OpsOfKind(OpKind::Text).size(), 4u);
}

TEST(VerticalBarTest, LayoutPlacesFrameAndTexts) {
  KindFixture f(BarXml(VerticalBarElement::TypeCode, ""));
  f.Build();
  auto& bar = f.As<VerticalBarElement>();
  bar.SetValue("", 25);
  auto canvas = Record(bar, 200, 300);
  const float ts = static_cast<float>(bar.textSize());
  // The size follows from the width: 200 / 3 * 2 / 5 is about 26.67. The frame's top at 1.5 times
  // that is 40, which leaves a length of 255 down to 295.
  EXPECT_FLOAT_EQ(ts, 200.0f / 3 * 2 / 5);
  EXPECT_EQ(bar.frameRect(), Rect::FromLtrb(5, 1.5f * ts, 90, 295));
  EXPECT_EQ(bar.captionPoint(), (Point{0, ts}));
  for (const Point p : {bar.valuePoint(), bar.minimumPoint(), bar.maximumPoint()}) {
    EXPECT_FLOAT_EQ(p.x, 105);
  }
  EXPECT_FLOAT_EQ(bar.minimumPoint().y, 295);
  Rect sample;
  bar.labelPaint().MeasureText(SampleText, &sample);
  // Text is placed by its baseline, so the height of the sample's ink is added to make the maximum
  // hang down from the frame's top instead of standing above it. The value below moves down by
  // half that height to sit in the middle.
  EXPECT_FLOAT_EQ(bar.maximumPoint().y, 1.5f * ts + sample.Height());
  EXPECT_FLOAT_EQ(bar.valuePoint().y,
                  bar.frameRect().top + bar.frameRect().Height() / 2 + sample.Height() / 2);
  const std::vector<Rect> rects = Rects(*canvas);
  ASSERT_EQ(rects.size(), 2u);
  const float length = bar.frameRect().Height();
  // The value 25 fills the lowest quarter: 255 / 4 = 63.75, so the fill starts at 231.25 and the
  // middle line is at 167.5.
  EXPECT_FLOAT_EQ(rects[0].top, 295 - length / 4);
  EXPECT_FLOAT_EQ(rects[0].bottom, 295);
  EXPECT_FLOAT_EQ(rects[0].left, 5);
  EXPECT_FLOAT_EQ(rects[0].right, 90);
  const std::vector<Op> lines = canvas->OpsOfKind(OpKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].p0.y, bar.frameRect().top + length / 2);
  EXPECT_FLOAT_EQ(lines[0].p0.x, 5);
  EXPECT_FLOAT_EQ(lines[0].p1.x, 90);
}

// Y grows downwards, so the fractions count from the frame's top. A normal 25 fills 0.75 to 1 at
// the bottom, a reverse one 0 to 0.25 at the top, and a centred one the quarter just below the
// middle.
TEST(VerticalBarTest, FillFollowsValueDirectionAndCentre) {
  struct Case {
    const char* name;
    const char* attributes;
    double value;
    float topFromFrameTop;  // in fractions of the length
    float bottomFromFrameTop;
  };
  const Case cases[] = {
      {"normal", "", 25, 0.75f, 1},
      {"reverse", "rangeOption=\"1\"", 25, 0, 0.25f},
      {"centred below the middle", "centred=\"1\"", 25, 0.5f, 0.75f},
      {"centred above the middle", "centred=\"1\"", 75, 0.25f, 0.5f},
  };
  for (const Case& c : cases) {
    KindFixture f(BarXml(VerticalBarElement::TypeCode, c.attributes));
    f.Build();
    auto& bar = f.As<VerticalBarElement>();
    bar.SetValue("", c.value);
    auto canvas = Record(bar, 200, 300);
    const Rect frame = bar.frameRect();
    const std::vector<Rect> rects = Rects(*canvas);
    ASSERT_EQ(rects.size(), 2u) << c.name;
    EXPECT_NEAR(rects[0].top, frame.top + c.topFromFrameTop * frame.Height(), 1e-3) << c.name;
    EXPECT_NEAR(rects[0].bottom, frame.top + c.bottomFromFrameTop * frame.Height(), 1e-3) << c.name;
  }
  // In reverse the range texts change ends with the fill: the minimum hangs from the top and the
  // maximum stands at the bottom.
  KindFixture f(BarXml(VerticalBarElement::TypeCode, "rangeOption=\"1\""));
  f.Build();
  auto& bar = f.As<VerticalBarElement>();
  Record(bar, 200, 300);
  Rect sample;
  bar.labelPaint().MeasureText(SampleText, &sample);
  EXPECT_FLOAT_EQ(bar.minimumPoint().y, bar.frameRect().top + sample.Height());
  EXPECT_FLOAT_EQ(bar.maximumPoint().y, 295);
}

TEST(BarPixelsTest, TheFillShowsTheBandColour) {
  const std::string bands =
      "thresholdCount=\"2\" bandColor1=\"#FFFF0000\" threshold1=\"50\" bandColor2=\"#FF0000FF\" "
      "threshold2=\"80\"";
  struct Case {
    double value;
    Color fill;
  };
  // One value below the first threshold and one in each band: 30 keeps the white text colour, 60
  // has passed 50 and 90 has passed 80. The fills end at 90.5, 176 and 261.5, so x = 20 is inside
  // all three and x = 285 is beyond them but still within the frame.
  for (const Case c : {Case{30, Colors::White}, Case{60, Colors::Red}, Case{90, Colors::Blue}}) {
    KindFixture f(BarXml(HorizontalBarElement::TypeCode, bands));
    f.Build();
    auto& bar = f.As<HorizontalBarElement>();
    bar.SetValue("", c.value);
    const QImage image = Render(bar, 300, 200);
    // Inside the fill near its start, and inside the frame beyond the fill.
    EXPECT_TRUE(NearColor(image.pixel(20, 128), c.fill)) << c.value;
    EXPECT_TRUE(NearColor(image.pixel(285, 128), Colors::Black)) << c.value;
    // The surface is cleared with the fill colour.
    EXPECT_TRUE(NearColor(image.pixel(150, 70), Colors::Black)) << c.value;
  }
}

TEST(BarPixelsTest, AVerticalBarFillsFromTheBottom) {
  KindFixture f(BarXml(VerticalBarElement::TypeCode,
                       "thresholdCount=\"1\" bandColor1=\"#FF00FF00\" threshold1=\"10\""));
  f.Build();
  auto& bar = f.As<VerticalBarElement>();
  bar.SetValue("", 40);
  const QImage image = Render(bar, 200, 300);
  // The frame runs from 40 to 295, and 40 percent of 255 is 102, so the fill starts at y = 193. Y
  // = 280 lies in it and y = 60 in the empty part above.
  EXPECT_TRUE(NearColor(image.pixel(45, 280), Colors::Lime));
  EXPECT_TRUE(NearColor(image.pixel(45, 60), Colors::Black));
  SaveArtifact(image, "vertical_bar_40");
}

TEST(BarPixelsTest, AHugeTextScaleKeepsTheGeometryNearTheSurface) {
  for (const int kind : {HorizontalBarElement::TypeCode, VerticalBarElement::TypeCode}) {
    // 3e38 is close to the largest float, so multiplying it by a length would overflow to
    // infinity. The negative scale would turn the bar's thickness around.
    for (const char* scale : {"1e30", "-1e30", "3e38"}) {
      KindFixture f(BarXml(kind, std::string("textScale=\"") + scale + "\""));
      f.Build();
      // The common base lets one loop set the value of both kinds of bar.
      auto& bar = f.As<RangeElement>();
      bar.SetValue("", 50);
      auto canvas = Record(bar, 300, 200);
      for (const Op& op : canvas->ops()) {
        for (const float v : {op.rect.left, op.rect.top, op.rect.right, op.rect.bottom, op.p0.x,
                              op.p0.y, op.p1.x, op.p1.y, op.paint.textSize()}) {
          EXPECT_TRUE(std::isfinite(v)) << kind << " " << scale;
          EXPECT_LE(std::fabs(v), 3100) << kind << " " << scale;
        }
      }
      // Draws the same bar into a real image as well, since recording alone does not exercise the
      // painting.
      Render(bar, 300, 200);
    }
  }
}

// The range text at the right end is whole and ends inside the element, also when it differs
// from the text of the layout before: new decimals, or a maximum made only on drawing (a bar read
// without one). Wide tiles of 200 to 1300 pixels.
TEST(BarPixelsTest, TheRangeTextAtTheRightEndEndsInsideTheElement) {
  struct Case {
    const char* what;
    std::string attributes;  // decimals 0
    int decimals;            // set afterwards, as the settings page does
    std::string text;        // what the right end shows
  };
  const Case cases[] = {
      {"maximum 40, then one decimal", "maximum=\"40\"", 1, "40.0"},
      {"no maximum, then two decimals", "", 2, "100.00"},
      {"reverse: minimum -40 at the right, then one decimal", "minimum=\"-40\" rangeOption=\"1\"",
       1, "-40.0"},
  };
  for (const Case& c : cases) {
    for (int width = 200; width <= 1300; width += 11) {
      SCOPED_TRACE(std::string(c.what) + ", width " + std::to_string(width));
      KindFixture f(BarXml(HorizontalBarElement::TypeCode, c.attributes));
      f.Build();
      auto& bar = f.As<HorizontalBarElement>();
      bar.SetValue("", 20);
      const int height = width * 2 / 5;
      // This first drawing lays the bar out with the old text. The longer text set afterwards,
      // "40.0" for "40", would run past the right edge if the old text's position were kept.
      Render(bar, width, height);
      bar.SetDecimals(c.decimals);
      bar.Refresh();
      Render(bar, width, height);
      const QImage image = Render(bar, width, height);
      // In reverse the minimum is the text at the right end. It is compared before the pixels, so
      // that the edge check measures the intended text.
      const std::string& shown = bar.rangeOption() ? bar.minimumText() : bar.maximumText();
      ASSERT_EQ(shown, c.text);
      EXPECT_TRUE(EndsAtTheRightEdge(image, shown, bar.rangePaint(), static_cast<float>(height) - 5,
                                     bar.fillColor()));
    }
  }
}

}  // namespace
