/*
 * Tests an indicator element that draws a horizon, a pitch ladder, a heading scale, third-channel
 * markers and a frame. Where values from a source matter, a test fills a list source, binds it so
 * that channel names become indices, takes the values and then records the drawing, in that order.
 * Recorded shapes keep their own coordinates beside the matrix they were drawn with, and the
 * helpers find them by colour, stroke, alignment or place. The pixel tests at the end read
 * rendered images instead.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KindTestKit.h"
#include "display/IndicatorElement.h"
#include "platform/drawing/NamedColors.h"

namespace {

using Op = RecordingCanvas::Op;
using OpKind = RecordingCanvas::OpKind;

// The sides differ, so a width used in place of a height shows up. Many expected numbers follow
// from them: the centre is (200, 150) and a tenth of the short side is 30.
constexpr int W = 400;
constexpr int H = 300;

// The attributes are pasted in as they are, so they must be valid XML with their quotes. The
// element's name, hdg, is also the channel its heading is read from, and the frame colour equals
// Colors::Lime, by which the tests find frame shapes.
std::string IndicatorXml(const std::string& attributes) {
  return "<E name=\"hdg\" kind=\"21\" decimals=\"0\" sourceId=\"1\" frameColor=\"#FF00FF00\" " +
         attributes + "/>";
}

std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute& a : node.attributes()) names.emplace_back(a.name());
  return names;
}

// The horizon: the thick line from -W to 2W.
const Op* Horizon(const RecordingCanvas& canvas) {
  for (const Op& op : canvas.ops()) {
    // The coordinates are those before the matrix is applied, so this also matches a rolled
    // horizon. It needs a canvas recorded at width W.
    if (op.kind == OpKind::Line && op.p0.x == -W && op.paint.strokeWidth() == 4) return &op;
  }
  return nullptr;
}

// The heading labels: centred texts, by their x position.
std::vector<const Op*> HeadingLabels(const RecordingCanvas& canvas) {
  // The pointers lead into the canvas's own list of operations, so they hold only as long as the
  // canvas does.
  std::vector<const Op*> labels;
  for (const Op& op : canvas.ops()) {
    // The alignment tells the heading labels from those of the pitch ladder, which are
    // left-aligned.
    if (op.kind == OpKind::Text && op.paint.textAlign() == TextAlign::Center) labels.push_back(&op);
  }
  return labels;
}

// Gives null when no label is centred at x. The small tolerance takes up float rounding in the
// tick positions.
const Op* LabelAt(const RecordingCanvas& canvas, float x) {
  for (const Op* op : HeadingLabels(canvas)) {
    if (std::fabs(op->p0.x - x) < 1e-3) return op;
  }
  return nullptr;
}

std::vector<const Op*> PathsOfColor(const RecordingCanvas& canvas, const Color& color) {
  std::vector<const Op*> paths;
  for (const Op& op : canvas.ops()) {
    // Asking for stroke and fill leaves out the round frame, whose path is filled only.
    if (op.kind == OpKind::Path && op.paint.color() == color &&
        op.paint.style() == PaintStyle::StrokeAndFill) {
      paths.push_back(&op);
    }
  }
  return paths;
}

// Four matrix entries are enough for a turn about a point: there m22 equals m11 and m21 is m12
// with its sign changed.
bool Finite(const Op& op) {
  const float numbers[] = {op.p0.x,
                           op.p0.y,
                           op.p1.x,
                           op.p1.y,
                           op.rect.left,
                           op.rect.top,
                           op.rect.right,
                           op.rect.bottom,
                           op.rx,
                           op.ry,
                           op.startAngle,
                           op.sweepAngle,
                           static_cast<float>(op.matrix.m11()),
                           static_cast<float>(op.matrix.m12()),
                           static_cast<float>(op.matrix.dx()),
                           static_cast<float>(op.matrix.dy())};
  for (float n : numbers) {
    if (!std::isfinite(n)) return false;
  }
  return true;
}

// A sign is -1 only for the exact text "-1"; "-01", " -1" and "- 1" all give 1. The third channel
// is on for "1" but not for "true". An empty mode keeps the default 1 and lets the reading go on,
// unlike an unreadable one, and 7 is kept as it stands.
TEST(IndicatorElementTest, ReadsItsSettings) {
  const struct {
    const char* attributes;
    int mode;
    const char* roll;
    int pitchSign;
    int rollSign;
    bool third;
  } cases[] = {
      {"", 1, "", 1, 1, false},
      {"mode=\"\" rollChannel=\"r\" pitchSign=\"-1\" rollSign=\"-1\" useThirdChannel=\"1\"", 1, "r",
       -1, -1, true},
      {"mode=\"7\" rollChannel=\"r\" pitchSign=\"-01\" rollSign=\" -1\" useThirdChannel=\"true\"",
       7, "r", 1, 1, false},
      {"mode=\"0\" pitchSign=\"1\" rollSign=\"- 1\"", 0, "", 1, 1, false},
      // An unreadable mode ends the reading: every later setting keeps its default.
      {"mode=\"x\" rollChannel=\"r\" pitchSign=\"-1\" useThirdChannel=\"1\"", 1, "", 1, 1, false},
      {"mode=\"99999999999\" rollChannel=\"r\"", 1, "", 1, 1, false},
  };
  for (const auto& c : cases) {
    KindFixture f(IndicatorXml(c.attributes));
    f.Build();
    auto& e = f.As<IndicatorElement>();
    EXPECT_EQ(e.mode(), c.mode) << c.attributes;
    EXPECT_EQ(e.rollChannel(), c.roll) << c.attributes;
    EXPECT_EQ(e.pitchSign(), c.pitchSign) << c.attributes;
    EXPECT_EQ(e.rollSign(), c.rollSign) << c.attributes;
    EXPECT_EQ(e.useThirdChannel(), c.third) << c.attributes;
    // Bad settings fall back to defaults without telling the user.
    EXPECT_TRUE(f.host.alerts.empty());
  }
}

TEST(IndicatorElementTest, WritesItsSettingsInOrder) {
  KindFixture f("<E name=\"hdg\" kind=\"21\" decimals=\"0\" threshold1=\"4\"/>");
  f.Build();
  auto& e = f.As<IndicatorElement>();
  // The setters run in another order than the expected attributes, so that order has to come from
  // the element and not from the calls. The pitch sign is never set and is still written, with its
  // default 1.
  e.SetMode(2);
  e.SetRollSign(-1);
  e.SetUseThirdChannel(true);
  e.SetRollChannel("roll");
  e.SetPitchChannel("pitch");
  e.SetThirdChannel("aoa");
  e.WriteKindSettings();
  const pugi::xml_node s = e.settings();
  // The attributes that were there already keep their places, and the element's own follow them.
  const std::vector<std::string> expected = {
      "name",         "kind",      "decimals", "threshold1",   "mode",           "rollChannel",
      "pitchChannel", "pitchSign", "rollSign", "thirdChannel", "useThirdChannel"};
  EXPECT_EQ(AttributeNames(s), expected);
  EXPECT_STREQ(s.attribute("mode").value(), "2");
  EXPECT_STREQ(s.attribute("pitchSign").value(), "1");
  EXPECT_STREQ(s.attribute("rollSign").value(), "-1");
  EXPECT_STREQ(s.attribute("useThirdChannel").value(), "1");
  EXPECT_STREQ(s.attribute("thirdChannel").value(), "aoa");
  EXPECT_STREQ(s.attribute("threshold1").value(), "4");
  // Read back by a copy.
  std::unique_ptr<DisplayElement> copy = e.CopyAsKind(IndicatorElement::TypeCode);
  auto& again = dynamic_cast<IndicatorElement&>(*copy);
  EXPECT_EQ(again.mode(), 2);
  EXPECT_EQ(again.rollSign(), -1);
  EXPECT_TRUE(again.useThirdChannel());
  // The copy has the settings but is bound to no source: its roll is 0, and -1 stands for no
  // index.
  EXPECT_EQ(again.roll(), 0);
  EXPECT_EQ(again.rollIndex(), -1);
}

TEST(IndicatorElementTest, ValuesComeFromItsOwnSourceOnly) {
  KindFixture f(IndicatorXml(
      "rollChannel=\"r\" pitchChannel=\"p\" thirdChannel=\"t\" rollSign=\"-1\" pitchSign=\"-1\""));
  ListSource& source = f.host.AddSource(1);
  ListSource& other = f.host.AddSource(2);
  f.Build();
  auto& e = f.As<IndicatorElement>();
  // The channels stand in another order than the settings name them, so an index must come from
  // the name: p is 0, hdg 1, r 2 and t 3.
  source.SetLists({"p", "hdg", "r", "t"}, {5, 90, 10, 3}, {"", "", "", ""});
  e.BindSource(source);
  EXPECT_EQ(e.rollIndex(), 2);
  EXPECT_EQ(e.pitchIndex(), 0);
  EXPECT_EQ(e.thirdIndex(), -1);  // the third channel is off
  e.TakeValues(source);
  // The signs are applied as values are taken: 10 becomes -10 and 5 becomes -5. The heading has no
  // sign setting and stays 90.
  EXPECT_EQ(e.roll(), -10);
  EXPECT_EQ(e.pitch(), -5);
  EXPECT_EQ(e.third(), 0);
  EXPECT_EQ(e.value(), 90);

  // This source has id 2 while the element asks for 1, so neither binding nor taking may change
  // anything; otherwise the 50s would show.
  other.SetLists({"p", "hdg", "r"}, {50, 50, 50}, {"", "", ""});
  e.BindSource(other);
  e.TakeValues(other);
  EXPECT_EQ(e.roll(), -10);
  EXPECT_EQ(e.value(), 90);

  // One value by channel name moves the heading alone.
  e.SetValue("", 270);
  EXPECT_EQ(e.value(), 270);
  EXPECT_EQ(e.roll(), -10);
  EXPECT_EQ(e.pitch(), -5);

  // A shorter list keeps the values whose index it lacks.
  e.SetUseThirdChannel(true);
  // Binding again with the third channel switched on now finds its index.
  e.BindSource(source);
  EXPECT_EQ(e.thirdIndex(), 3);
  // SetValues leaves the names and the bound indices alone. Index 0 gives pitch 7, turned to -7,
  // while roll at index 2 and the third at index 3 lie past the end. The third stays 0, as its 3
  // was never taken.
  source.SetValues({7, 91}, {"", ""});
  e.TakeValues(source);
  EXPECT_EQ(e.pitch(), -7);
  EXPECT_EQ(e.roll(), -10);
  EXPECT_EQ(e.third(), 0);
}

// Sixty degrees fill the height, so one degree is 300 / 60 = 5 pixels and the horizon lies at 150
// + 5 * pitch. Pitch 30 gives 300, -30 gives 0 and 15 gives 225: a positive pitch moves it down.
TEST(IndicatorElementTest, PitchMovesTheHorizon) {
  for (const auto& [pitch, y] : {std::pair{30.0, float(H)}, std::pair{-30.0, 0.0f},
                                 std::pair{0.0, H / 2.0f}, std::pair{15.0, H * 0.75f}}) {
    KindFixture f(IndicatorXml("mode=\"0\" pitchChannel=\"p\""));
    ListSource& source = f.host.AddSource(1);
    f.Build();
    auto& e = f.As<IndicatorElement>();
    // Drawn once before the scale is read, as the expected scale depends on the height drawn at.
    Record(e, W, H);
    EXPECT_DOUBLE_EQ(e.pitchScale(), H / 60.0);
    source.SetLists({"p"}, {pitch}, {""});
    e.BindSource(source);
    e.TakeValues(source);
    auto canvas = Record(e, W, H);
    const Op* horizon = Horizon(*canvas);
    ASSERT_NE(horizon, nullptr);
    EXPECT_FLOAT_EQ(horizon->p0.y, y) << pitch;
    EXPECT_FLOAT_EQ(horizon->p1.x, 2 * W);
  }
}

// A tick's label is the heading in the middle plus its offset, brought into 0 to 359. With -45 in
// the middle, the tick 5 degrees to the right is -40, shown as 320; with 355 it is 360, shown as
// 0.
TEST(IndicatorElementTest, HeadingScaleLabels) {
  const struct {
    double heading;
    float offsetDegrees;  // of the tick from the middle, to the right
    const char* label;
  } cases[] = {
      {0, 0, "0"},      {0, 10, "10"},   {0, -10, "350"},  {100, 0, "100"},
      {103, -3, "100"}, {-45, 5, "320"}, {-45, -5, "310"}, {355, 5, "0"},
      {725, 5, "10"},   {725, -5, "0"},  {-1000, 0, "80"}, {-1000, -10, "70"},
  };
  for (const auto& c : cases) {
    KindFixture f(IndicatorXml("mode=\"0\""));
    f.Build();
    auto& e = f.As<IndicatorElement>();
    e.SetValue("", c.heading);
    auto canvas = Record(e, W, H);
    // Higher headings lie to the right. The scale is read only after the drawing above.
    const float x = W / 2.0f + c.offsetDegrees * static_cast<float>(e.headingScale());
    const Op* label = LabelAt(*canvas, x);
    ASSERT_NE(label, nullptr) << c.heading << " " << c.offsetDegrees;
    EXPECT_EQ(label->text, c.label) << c.heading << " " << c.offsetDegrees;
  }
  // Heading -45: no tick on the middle.
  KindFixture f(IndicatorXml("mode=\"0\""));
  f.Build();
  f.At().SetValue("", -45);
  // Ticks stand on whole tens, so -45 falls halfway between -50 and -40. The recording is a
  // temporary, so the pointer may be compared with null but not kept.
  EXPECT_EQ(LabelAt(*Record(f.At(), W, H), W / 2.0f), nullptr);
}

TEST(IndicatorElementTest, HeadingLabelsWrapForAnyHeading) {
  // The first and last values of k do not fit in 32 bits, so the sum must be made in the wider
  // type before it is reduced.
  for (long long k : {-100000000000LL, -1000LL, -37LL, 0LL, 35LL, 36LL, 1000000000000LL}) {
    for (int j = -2; j <= 11; ++j) {
      const int label = IndicatorElement::HeadingLabel(k, j);
      EXPECT_GE(label, 0);
      EXPECT_LT(label, 360);
      EXPECT_EQ(label % 10, 0);
    }
  }
  // Both results fit (k + 9 - j) * 10 brought into one turn, so a higher j means a lower heading.
  // Here -104 + 9 - 5 is -100, and -1000 + 1080 gives 80.
  EXPECT_EQ(IndicatorElement::HeadingLabel(-104, 5), 80);  // heading -1000 in the middle
  // Adding 360 once to -610 would leave -250, still negative; two turns give 110.
  EXPECT_EQ(IndicatorElement::HeadingLabel(-70, 0), 110);  // -610: more than one turn below 0
}

TEST(IndicatorElementTest, PitchLadderHasLabelledAndShortLines) {
  KindFixture f(IndicatorXml("mode=\"0\""));
  f.Build();
  auto& e = f.As<IndicatorElement>();
  auto canvas = Record(e, W, H);
  const float halfLength = W / 15.0f;
  std::vector<float> labelled;
  std::vector<float> shortLines;
  for (const Op& op : canvas->OpsOfKind(OpKind::Line)) {
    // Only level lines belong to the ladder. The horizon is level too, but at three times W it
    // matches neither length below.
    if (op.p0.y != op.p1.y) continue;
    const float length = op.p1.x - op.p0.x;
    // Counted from the middle at 5 pixels a degree, positive downwards: a line at y 200 is 10.
    const float degrees = static_cast<float>((op.p0.y - H / 2.0) / e.pitchScale());
    if (std::fabs(length - 2 * halfLength) < 1e-3) labelled.push_back(std::round(degrees));
    if (std::fabs(length - halfLength) < 1e-3) shortLines.push_back(std::round(degrees));
  }
  // Zero is missing because the horizon takes that place. The lists also fix the drawing order,
  // from top to bottom, and the short lines go one step further down, to 45, than up.
  EXPECT_EQ(labelled, (std::vector<float>{-40, -30, -20, -10, 10, 20, 30, 40}));
  EXPECT_EQ(shortLines, (std::vector<float>{-35, -25, -15, -5, 5, 15, 25, 35, 45}));
  int ladderLabels = 0;
  for (const Op& op : canvas->OpsOfKind(OpKind::Text)) {
    if (op.paint.textAlign() == TextAlign::Left) ++ladderLabels;
  }
  // Eight labelled lines with two labels each.
  EXPECT_EQ(ladderLabels, 16);
}

TEST(IndicatorElementTest, RollTurnsTheScalesButNotTheSymbolAndFrame) {
  KindFixture f(IndicatorXml("mode=\"1\" rollChannel=\"r\""));
  ListSource& source = f.host.AddSource(1);
  f.Build();
  auto& e = f.As<IndicatorElement>();
  source.SetLists({"r"}, {30}, {""});
  e.BindSource(source);
  e.TakeValues(source);
  auto canvas = Record(e, W, H);
  // QTransform puts each new step in front of the earlier ones, so a point is first moved by minus
  // the centre, then turned, then moved back. The result is a turn of 30 degrees about (200, 150).
  QTransform rotated;
  rotated.translate(W / 2.0, H / 2.0);
  rotated.rotate(30);
  rotated.translate(-W / 2.0, -H / 2.0);
  const Op* horizon = Horizon(*canvas);
  ASSERT_NE(horizon, nullptr);
  // The probe must lie off the centre, which any turn leaves in place. This one lies 150 above it
  // and goes to about (275, 20).
  const QPointF probe(W / 2.0, 0);
  EXPECT_NEAR(horizon->matrix.map(probe).x(), rotated.map(probe).x(), 1e-3);
  EXPECT_NEAR(horizon->matrix.map(probe).y(), rotated.map(probe).y(), 1e-3);
  const auto pointers = PathsOfColor(*canvas, DefaultTextColor);
  ASSERT_EQ(pointers.size(), 3u);  // roll pointer and two wings
  for (const Op* op : pointers) EXPECT_TRUE(op->matrix.isIdentity());
  const auto frames = canvas->OpsOfKind(OpKind::RoundRect);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].matrix.isIdentity());
  EXPECT_EQ(frames[0].paint.color(), Colors::Lime);  // the frame colour when built
  EXPECT_FLOAT_EQ(frames[0].paint.strokeWidth(), 30);
  EXPECT_FLOAT_EQ(frames[0].rx, 30);
  EXPECT_EQ(frames[0].rect, Rect::FromLtrb(0, 0, W, H));
  // The stroke of 30 runs along the edge of the surface with half its width inside, 15 on each
  // side, which leaves 370 by 270.
  EXPECT_FLOAT_EQ(e.innerWidth(), W - 30.0f);
  EXPECT_FLOAT_EQ(e.innerHeight(), H - 30.0f);
}

TEST(IndicatorElementTest, ThirdChannelMarkers) {
  {
    // With the third channel off, a channel name that the source does have gives no index and no
    // marker.
    KindFixture f(IndicatorXml("thirdChannel=\"t\""));
    ListSource& source = f.host.AddSource(1);
    f.Build();
    auto& e = f.As<IndicatorElement>();
    source.SetLists({"t"}, {12}, {""});
    e.BindSource(source);
    EXPECT_EQ(e.thirdIndex(), -1);
    EXPECT_TRUE(PathsOfColor(*Record(e, W, H), AlertColor).empty());
  }
  {
    // Switched on but not found in the source, the markers are still drawn, unturned, because the
    // value stays 0.
    KindFixture f(IndicatorXml("useThirdChannel=\"1\" thirdChannel=\"missing\""));
    ListSource& source = f.host.AddSource(1);
    f.Build();
    auto& e = f.As<IndicatorElement>();
    source.SetLists({"t"}, {12}, {""});
    e.BindSource(source);
    e.TakeValues(source);
    auto canvas = Record(e, W, H);
    const auto plus = PathsOfColor(*canvas, AlertColor);
    const auto minus = PathsOfColor(*canvas, GreenColor);
    ASSERT_EQ(plus.size(), 1u);
    ASSERT_EQ(minus.size(), 1u);
    EXPECT_TRUE(plus[0]->matrix.isIdentity());
    EXPECT_TRUE(minus[0]->matrix.isIdentity());
    // Both pointers lead into the same list of operations, so their distance from its start is the
    // drawing order.
    EXPECT_GT(minus[0] - &canvas->ops()[0], plus[0] - &canvas->ops()[0]);  // minus drawn last
  }
  {
    KindFixture f(IndicatorXml("useThirdChannel=\"1\" thirdChannel=\"t\""));
    ListSource& source = f.host.AddSource(1);
    f.Build();
    auto& e = f.As<IndicatorElement>();
    source.SetLists({"t"}, {20}, {""});
    e.BindSource(source);
    e.TakeValues(source);
    auto canvas = Record(e, W, H);
    const auto plus = PathsOfColor(*canvas, AlertColor);
    ASSERT_EQ(plus.size(), 1u);
    // The plus marker turned by +20 degrees about the centre.
    const QPointF top(W / 2.0, 0);
    QTransform rotated;
    rotated.translate(W / 2.0, H / 2.0);
    rotated.rotate(20);
    rotated.translate(-W / 2.0, -H / 2.0);
    // The top of the middle line moves right by 150 * sin(20), to about 251.3.
    EXPECT_NEAR(plus[0]->matrix.map(top).x(), rotated.map(top).x(), 1e-3);
  }
}

// Mode 1 draws a rounded rectangle, 2 adds two bands along the longer direction's surplus, and 3 a
// filled ring. Mode 0 and the unknown 7 draw no frame. Sizes are given both ways round and, for
// mode 2, as a square, where no surplus is left and so no bands.
TEST(IndicatorElementTest, FrameStyles) {
  struct Case {
    int mode;
    int width;
    int height;
    int roundRects;
    int bands;
    int rings;
  };
  for (const Case c : {Case{0, W, H, 0, 0, 0}, Case{7, W, H, 0, 0, 0}, Case{1, W, H, 1, 0, 0},
                       Case{2, W, H, 1, 2, 0}, Case{2, H, W, 1, 2, 0}, Case{2, H, H, 1, 0, 0},
                       Case{3, W, H, 0, 0, 1}, Case{3, H, W, 0, 0, 1}}) {
    KindFixture f(IndicatorXml("mode=\"" + std::to_string(c.mode) + "\""));
    f.Build();
    auto& e = f.As<IndicatorElement>();
    auto canvas = Record(e, c.width, c.height);
    EXPECT_EQ(canvas->OpsOfKind(OpKind::RoundRect).size(), static_cast<std::size_t>(c.roundRects))
        << c.mode;
    int bands = 0;
    for (const Op& op : canvas->OpsOfKind(OpKind::Line)) {
      if (op.paint.color() == Colors::Lime) {
        ++bands;
        // In Qt a pen of width 0 still draws a line one pixel wide, so equal sides must give no
        // band at all, not one of width 0.
        EXPECT_GT(op.paint.strokeWidth(), 0);
        EXPECT_FLOAT_EQ(op.paint.strokeWidth(), std::abs(c.width - c.height));
      }
    }
    EXPECT_EQ(bands, c.bands) << c.mode << " " << c.width << "x" << c.height;
    std::vector<Op> rings;
    for (const Op& op : canvas->OpsOfKind(OpKind::Path)) {
      if (op.paint.color() == Colors::Lime) rings.push_back(op);
    }
    // Stops the test here on a wrong count, since rings[0] is read below.
    ASSERT_EQ(rings.size(), static_cast<std::size_t>(c.rings)) << c.mode;
    const float shortSide = std::min(c.width, c.height);
    const float margin = 0.1f * shortSide;
    if (c.rings == 1) {
      // The surface with the face of radius (shortSide - margin) / 2 left open.
      EXPECT_EQ(rings[0].paint.style(), PaintStyle::Fill);
      EXPECT_EQ(rings[0].path.Bounds(), Rect::FromLtrb(0, 0, c.width, c.height));
      const QPainterPath& ring = rings[0].path.ToQPainterPath();
      // The radius is (300 - 30) / 2 = 135. On the wide surface the face's top edge is at y 15, so
      // the point at 16 must be open and the one at 14 covered.
      const float inner = (shortSide - margin) / 2;
      EXPECT_FALSE(ring.contains(QPointF(c.width / 2.0, c.height / 2.0 - inner + 1)));
      EXPECT_TRUE(ring.contains(QPointF(c.width / 2.0, c.height / 2.0 - inner - 1)));
      EXPECT_TRUE(ring.contains(QPointF(1, 1)));
    }
    if (c.mode == 2 || c.mode == 3) {
      // Modes 2 and 3 leave a square of 270 by 270, whichever side is longer.
      EXPECT_FLOAT_EQ(e.innerWidth(), shortSide - margin);
      EXPECT_FLOAT_EQ(e.innerHeight(), shortSide - margin);
    } else {
      // Mode 1 takes its margin from the width, 400 - 30 = 370; modes 0 and 7 leave the full
      // width.
      const float inner = c.mode == 1 ? margin : 0;
      EXPECT_FLOAT_EQ(e.innerWidth(), c.width - inner);
    }
  }
}

// C++ leaves converting NaN, infinity or a too large double to an integer undefined, so such
// values must be dealt with before a label or tick number is made. In the last row a tenth of the
// heading is the largest 32-bit int, where one more step would overflow.
TEST(IndicatorElementTest, ValuesThatAreNoNumbersOrHugeDrawFinitely) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double heading, roll, pitch, third;
  } cases[] = {{nan, nan, nan, nan},
               {inf, -inf, inf, -inf},
               {1e300, 1e300, -1e300, 1e300},
               {-1e20, 3.5e9, 1e6, -7e12},
               {2147483647.0 * 10, 0, -1e5, 0}};
  for (const auto& c : cases) {
    KindFixture f(IndicatorXml(
        "rollChannel=\"r\" pitchChannel=\"p\" useThirdChannel=\"1\" thirdChannel=\"t\""));
    ListSource& source = f.host.AddSource(1);
    f.Build();
    auto& e = f.As<IndicatorElement>();
    source.SetLists({"hdg", "r", "p", "t"}, {c.heading, c.roll, c.pitch, c.third},
                    {"", "", "", ""});
    e.BindSource(source);
    e.TakeValues(source);
    auto canvas = Record(e, W, H);
    for (const Op& op : canvas->ops()) EXPECT_TRUE(Finite(op)) << c.heading;
    for (const Op* label : HeadingLabels(*canvas)) {
      // A text such as "nan" makes stoi throw, which fails the test as well.
      const int number = std::stoi(label->text);
      EXPECT_GE(number, 0);
      EXPECT_LT(number, 360);
    }
    Render(e, W, H);  // and through the painter back end
  }
}

TEST(IndicatorPixelsTest, SkyAboveGroundBelowAndTheFrame) {
  KindFixture f(IndicatorXml("mode=\"1\""));
  f.Build();
  auto& e = f.As<IndicatorElement>();
  const QImage image = Render(e, W, H);
  // With no source bound the pitch is 0 and the horizon at y 150, so y 60 is sky and y 240 ground.
  // The frame reaches 15 pixels inwards, clear of both points but over the one at y 3.
  EXPECT_TRUE(NearColor(image.pixel(60, 60), SkyColor));
  EXPECT_TRUE(NearColor(image.pixel(60, H - 60), BlueColor));
  EXPECT_TRUE(NearColor(image.pixel(W / 2, 3), Colors::Lime));          // the frame
  EXPECT_TRUE(NearColor(image.pixel(W / 2, H / 2), DefaultTextColor));  // the centre mark
}

TEST(IndicatorPixelsTest, TheRoundFaceCoversEverythingOutsideIt) {
  KindFixture f(IndicatorXml("mode=\"3\""));
  f.Build();
  const QImage image = Render(f.At(), W, H);
  // The face has radius 135 about (200, 150). The point (40, 150) is 160 from the centre, so it is
  // covered although it is far from the corners.
  for (const QPoint p : {QPoint(2, 2), QPoint(W - 3, H - 3), QPoint(W - 3, 2), QPoint(40, H / 2)}) {
    EXPECT_TRUE(NearColor(image.pixel(p), Colors::Lime)) << p.x() << "," << p.y();
  }
  // This point, (140, 60), is about 108 from the centre, so inside the face, and above the
  // horizon.
  EXPECT_TRUE(NearColor(image.pixel(W / 2 - 60, 60), SkyColor));
}

}  // namespace
