/*
 * Follows a tile from its element text to the screen: the number it is given becomes a text by
 * kind and decimals, and painting turns that into a caption and a centred value. The fixture
 * builds a whole screen around one tile. Tests then set a value and read the text, paint on a
 * recording canvas to check sizes and positions, or render an image to check pixels. Number texts
 * depend on the process-wide locale, which the format tests pin with a guard.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>

#include <cmath>
#include <limits>

#include "DisplayTestKit.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ValueTileElement.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/testkit/RecordingCanvas.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Caption and extra are pasted unescaped into the element text, so they must be valid there. The
// cast gives null if the kind builds an element of another class.
struct TileFixture {
  TileFixture(int kind, int decimals, const std::string& caption = "Cap",
              const std::string& extra = "")
      : host("<ScreenTag0 name=\"S\" kind=\"0\"><PaneTag0 weight=\"1\"><E name=\"n\" caption=\"" +
             caption + "\" kind=\"" + std::to_string(kind) + "\" decimals=\"" +
             std::to_string(decimals) + "\" " + extra + "/></PaneTag0></ScreenTag0>") {
    screen = host.BuildScreen(0);
    tile = dynamic_cast<ValueTileElement*>(screen->panes()[0]->elements()[0]);
  }
  // Declared before the screen built from it, so it is destroyed after that screen. The tile
  // pointer owns nothing and is good only while the screen lives.
  FakeScreenHost host;
  std::unique_ptr<PaneContainer> screen;
  ValueTileElement* tile = nullptr;
};

// Keeps the C locale for number texts unless a test asks for another.
class LocaleGuard {
 public:
  // The initializer saves the old default before the body replaces it. The destructor also runs
  // when an ASSERT leaves the test early.
  explicit LocaleGuard(const QLocale& locale) : saved_(QLocale()) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(saved_); }

 private:
  QLocale saved_;
};

// For clock kinds the value is read in two ways. Kind 2 counts seconds and cuts the fraction:
// 59.99 gives 0:59. Kind 1 rounds and then splits the digits in pairs without carrying: 10205
// gives 1:02:05, 1234.6 gives 12:35 and 9999 gives 99:99. Hours appear from 3600 seconds, or from
// packed 10000.
struct FormatCase {
  int kind;
  int decimals;
  double value;
  const char* expected;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FormatsByKind) {
  const FormatCase& c = GetParam();
  LocaleGuard locale(QLocale::c());
  TileFixture f(c.kind, c.decimals);
  ASSERT_NE(f.tile, nullptr);
  // The text argument must not show up: these kinds display only the number.
  f.tile->SetValue("ignored", c.value);
  EXPECT_EQ(f.tile->text(), c.expected) << "kind " << c.kind << " value " << c.value;
}

// Kinds 0, 7 and 99 all format as plain numbers, rounded to the decimals: -0.26 with one decimal
// gives -0.3. NaN and both infinities give a placeholder with one dash per decimal.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatTest,
    ::testing::Values(FormatCase{0, 0, 2.6, "3"}, FormatCase{0, 0, 12, "12"},
                      FormatCase{0, 3, 2.5, "2.500"}, FormatCase{0, 1, -0.26, "-0.3"},
                      FormatCase{0, 2, 1234567.891, "1234567.89"},
                      FormatCase{7, 2, 3.14159, "3.14"}, FormatCase{0, 1, kNaN, "-.-"},
                      FormatCase{0, 2, kInf, "-.--"}, FormatCase{99, 1, -kInf, "-.-"}));

// 1 is the packed clock (h/m/s digits in one integer), 2 the seconds clock.
INSTANTIATE_TEST_SUITE_P(
    Clocks, FormatTest,
    ::testing::Values(FormatCase{2, 0, 3725, "1:02:05"}, FormatCase{2, 0, 125.9, "2:05"},
                      FormatCase{2, 0, -90, "-1:30"}, FormatCase{2, 0, 360000, "100:00:00"},
                      FormatCase{2, 0, 0, "0:00"}, FormatCase{2, 0, 59.99, "0:59"},
                      FormatCase{2, 0, 3599, "59:59"}, FormatCase{2, 0, 3600, "1:00:00"},
                      FormatCase{2, 0, -3725, "-2:05"}, FormatCase{2, 0, kNaN, "-:--"},
                      FormatCase{2, 0, 1e300, "-:--"},
                      FormatCase{2, 0, 2147483648.0 * 60, "35791394:08:00"},
                      FormatCase{1, 0, 9999, "99:99"}, FormatCase{1, 0, 10000, "1:00:00"},
                      FormatCase{1, 0, 10205, "1:02:05"}, FormatCase{1, 0, 205, "2:05"},
                      FormatCase{1, 0, 5, "0:05"}, FormatCase{1, 0, -130, "-1:30"},
                      FormatCase{1, 0, 1234.6, "12:35"}, FormatCase{1, 0, kInf, "-:--"},
                      FormatCase{1, 0, -1e200, "-:--"}));

TEST(ValueTileTest, TheDevicesDecimalSeparatorApplies) {
  LocaleGuard locale(QLocale(QLocale::German, QLocale::Germany));
  TileFixture f(0, 3);
  f.tile->SetValue("", 2.5);
  EXPECT_EQ(f.tile->text(), "2,500");
  f.tile->SetValue("", 1234.5);
  EXPECT_EQ(f.tile->text(), "1234,500");  // no group separator
}

TEST(ValueTileTest, PlaceholderShowsFromConstructionByKindAndDecimals) {
  struct Case {
    int kind;
    int decimals;
    std::string expected;
  };
  // The placeholder's digits are this constant's character; the last case repeats its first
  // character.
  const std::string dash = RemoveButtonText;
  // Kind 7 follows the number form, and clocks ignore the decimals. A request for 1000000 decimals
  // is held at MaxDecimals, which bounds the text's length.
  const Case cases[] = {
      {0, 0, dash},
      {0, 2, dash + DecimalPoint + dash + dash},
      {7, 1, dash + DecimalPoint + dash},
      {1, 3, dash + ClockPlaceholderTail},
      {2, 0, dash + ClockPlaceholderTail},
      {0, 1000000, dash + DecimalPoint + std::string(DisplayElement::MaxDecimals, dash[0])},
  };
  for (const Case& c : cases) {
    TileFixture f(c.kind, c.decimals);
    EXPECT_EQ(f.tile->text(), c.expected) << c.kind << "/" << c.decimals;
    f.tile->SetValue("", 1);
    // Having shown a value, the tile must go back to the same placeholder it was built with.
    f.tile->OnNoValue();
    EXPECT_EQ(f.tile->text(), c.expected) << c.kind << "/" << c.decimals;
  }
}

TEST(ValueTileTest, FirstPaintLaysOutAndDrawsCaptionAndValue) {
  TileFixture f(0, 1, "Speed", "fillColor=\"#FF000080\" textColor=\"#FFFFFF00\"");
  f.tile->SetValue("", 12.34);
  RecordingCanvas canvas(300, 200);
  // No resize comes first: this paint has to take the size, lay out and draw in one go.
  f.tile->OnPaintSurface(canvas, 300, 200);
  EXPECT_EQ(f.tile->ImageWidth(), 300);
  EXPECT_EQ(f.tile->ImageHeight(), 200);
  EXPECT_DOUBLE_EQ(f.tile->textSize(), 40.0);  // min(200 / 2, 300 / 3) * 2 / 5
  const auto& ops = canvas.ops();
  // The order matters: the fill is cleared first, then the caption and the value are drawn over
  // it.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, RecordingCanvas::OpKind::Clear);
  EXPECT_EQ(ops[0].color, Color::FromHex("#FF000080"));
  EXPECT_EQ(ops[1].text, "Speed");
  // The caption's y equals its text size, 40, so it sits at the top edge. The value is centred on
  // x = 300 / 2.
  EXPECT_EQ(ops[1].p0, (Point{5, 40}));
  EXPECT_EQ(ops[1].paint.textAlign(), TextAlign::Left);
  EXPECT_EQ(ops[1].paint.color(), Color::FromHex("#FFFFFF00"));
  EXPECT_EQ(ops[2].text, "12.3");
  EXPECT_EQ(ops[2].p0.x, 150);
  EXPECT_EQ(ops[2].paint.textAlign(), TextAlign::Center);
  EXPECT_EQ(ops[2].paint.typefaceFamily(), ElementTypefaceFamily);
  EXPECT_EQ(ops[2].paint.typefaceStyle(), ValueFontStyle);
  EXPECT_EQ(ops[1].paint.typefaceStyle(), CaptionFontStyle);
  // The sample's height is centred in the room below the caption.
  Rect bounds;
  // The fixed sample is measured, not the value, so the value's line does not shift with its
  // digits. The room runs from 40 to 200, and adding the sample's height before halving gives its
  // lower edge.
  ops[2].paint.MeasureText(SampleText, &bounds);
  EXPECT_NEAR(ops[2].p0.y, 40 + (200 - 40 + bounds.Height()) / 2, 0.01);
}

TEST(ValueTileTest, TheValueMayTakeTheFullHeightOnlyWithoutACaption) {
  struct Case {
    std::string caption;
    std::string scale;
    float expectedSize;
  };
  // At 1000 by 40 the height is the limit. Without a caption the value may take all 40, with one
  // only half, and a scale of 2 brings that half back to 40.
  const Case cases[] = {{"", "", 40}, {"Cap", "", 20}, {"Cap", "textScale=\"2\"", 40}};
  for (const Case& c : cases) {
    TileFixture f(0, 1, c.caption, c.scale);
    RecordingCanvas canvas(1000, 40);
    f.tile->OnPaintSurface(canvas, 1000, 40);
    EXPECT_FLOAT_EQ(f.tile->valuePaint().textSize(), c.expectedSize) << c.caption << c.scale;
  }
}

TEST(ValueTileTest, WildTextScalesStayBounded) {
  struct Case {
    const char* scale;
    double read;
  };
  // Scales that are not finite read as 1. Finite ones are kept as written, even -2 or 1e30, so it
  // is the layout that has to keep the size between 0 and the surface height.
  const Case cases[] = {{"nan", 1.0}, {"inf", 1.0}, {"1e30", 1e30}, {"-2", -2}, {"1000", 1000}};
  for (const Case& c : cases) {
    TileFixture f(0, 1, "", std::string("textScale=\"") + c.scale + "\"");
    EXPECT_FLOAT_EQ(static_cast<float>(f.tile->textScale()), static_cast<float>(c.read)) << c.scale;
    RecordingCanvas canvas(300, 200);
    f.tile->OnPaintSurface(canvas, 300, 200);
    const float size = f.tile->valuePaint().textSize();
    EXPECT_TRUE(std::isfinite(size)) << c.scale;
    EXPECT_GE(size, 0) << c.scale;
    EXPECT_LE(size, 200) << c.scale;
  }
}

TEST(ValueTileTest, AnEmptyCaptionDrawsNothingAndTheValueIsSizedToTheWidth) {
  TileFixture f(0, 1, "");
  RecordingCanvas canvas(210, 400);
  f.tile->OnPaintSurface(canvas, 210, 400);
  const auto texts = canvas.OpsOfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "-.-");
  // At the size before the height rule, SampleText is 0.7 of the width; the value's size is the
  // sample's ink height at that size.
  Paint probe = texts[0].paint;
  // Text width grows in proportion to its size, so one measurement at 12 is enough to find the
  // size at which the sample is 0.7 * 210 = 147 wide.
  probe.SetTextSize(12);
  probe.SetTextSize(0.7f * 210 * 12 / probe.MeasureText(SampleText));
  EXPECT_NEAR(probe.MeasureText(SampleText), 147, 0.5);
  Rect bounds;
  probe.MeasureText(SampleText, &bounds);
  EXPECT_NEAR(texts[0].paint.textSize(), bounds.Height(), 0.01);
}

TEST(ValueTileTest, AResizeBringsItsLayoutWithThePaintThatShowsIt) {
  TileFixture f(0, 1);
  RecordingCanvas small(90, 60);
  f.tile->OnPaintSurface(small, 90, 60);
  RecordingCanvas large(600, 400);
  f.tile->OnPaintSurface(large, 600, 400);
  // Index 1 is the value, after the caption. Its centre 300 belongs to the new width of 600, so
  // the layout for 90 by 60 is gone. The caption size is min(400 / 2, 600 / 3) * 2 / 5 = 80.
  EXPECT_EQ(large.OpsOfKind(RecordingCanvas::OpKind::Text)[1].p0.x, 300);
  EXPECT_DOUBLE_EQ(f.tile->textSize(), 80.0);
}

// Counts pixels within 39 of the colour in each channel, which leaves out strongly blended glyph
// edges. QRect's bottom and right are its last row and column, hence the inclusive loops; the area
// must lie inside the image.
int CountPixelsNear(const QImage& image, const QRect& area, QColor color) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) < 40 && std::abs(c.green() - color.green()) < 40 &&
          std::abs(c.blue() - color.blue()) < 40) {
        ++count;
      }
    }
  }
  return count;
}

TEST(ValueTileTest, RenderedTileShowsFillAndTextInEitherColourSet) {
  TileFixture f(0, 1, "Speed", "fillColor=\"#FF000080\" textColor=\"#FFFFFF00\"");
  f.tile->SetValue("", 88.8);
  f.tile->canvasView().resize(240, 120);
  for (bool primary : {true, false}) {
    // Set on the screen, not on the tile, so this also checks that the choice reaches the
    // elements.
    f.screen->SetPrimaryColorSet(primary);
    const QImage image = f.tile->canvasView().RenderToImage();
    ASSERT_EQ(image.size(), QSize(240, 120));
    // #FF000080 is alpha first, then 0, 0, 128.
    const QColor fill =
        primary ? QColor(0, 0, 128) : Color::FromHex(DefaultAltFillColorText).ToQColor();
    const QColor text =
        primary ? QColor(255, 255, 0) : Color::FromHex(DefaultAltTextColorText).ToQColor();
    // The last pixel and one at the top middle lie clear of both texts, so they must show the bare
    // fill.
    EXPECT_EQ(image.pixelColor(239, 119).rgb(), fill.rgb()) << primary;
    EXPECT_EQ(image.pixelColor(120, 2).rgb(), fill.rgb()) << primary;
    // Caption at the top left, the value in the lower half around the centre.
    EXPECT_GT(CountPixelsNear(image, QRect(0, 0, 120, 30), text), 10) << primary;
    EXPECT_GT(CountPixelsNear(image, QRect(40, 50, 160, 70), text), 100) << primary;
    // The top right corner stays free of text, which shows that the caption keeps to the left and
    // the value below.
    EXPECT_EQ(CountPixelsNear(image, QRect(200, 0, 40, 25), text), 0) << primary;
  }
}

}  // namespace
