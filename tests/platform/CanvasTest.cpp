/*
 * Checks drawing in two ways: PainterCanvas paints on a small white image whose pixels are then
 * read, and RecordingCanvas logs the calls with their transforms and measures no pixels. In the
 * pixel tests the canvas lives in an inner block, or as a temporary, so that painting has ended
 * before the image is examined. Expected positions come from plain geometry, from the bounds that
 * Paint measures for the same text, or from a second image painted by Qt itself. Coordinates have
 * y growing downwards, so positive angles turn clockwise.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/drawing/NamedColors.h"
#include "platform/drawing/PainterCanvas.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/RecordingCanvas.h"
#include "platform/testkit/TestApplication.h"

namespace {

constexpr char kFamily[] = "DejaVu Sans";

// Helpers shared by the tests: a white image, paints in black, and ways of finding what is no
// longer white.
class CanvasTest : public QtTestBase {
 protected:
  QImage NewImage(int w = 100, int h = 100) {
    // The format keeps an alpha channel, which the Clear test reads back; the white fill is what
    // Inked compares against.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
  }
  static bool Inked(const QImage& image, int x, int y) {
    // The comparison is exact, so the faintest antialiased edge pixel counts as ink. Tests that
    // compare ink with measured bounds therefore allow 1.5 pixels.
    return image.pixelColor(x, y) != QColor(Qt::white);
  }
  // Antialiasing is off unless asked for, which gives hard edges and lets tests name single pixels
  // just inside or outside a stroke.
  static Paint Stroke(float width, bool antialias = false) {
    Paint p;
    p.SetColor(Colors::Black);
    p.SetStyle(PaintStyle::Stroke);
    p.SetStrokeWidth(width);
    p.SetAntialias(antialias);
    return p;
  }
  static Paint Fill() {
    Paint p;
    p.SetColor(Colors::Black);
    return p;
  }
  static Paint Text(float size, TextAlign align = TextAlign::Left) {
    Paint p;
    p.SetColor(Colors::Black);
    p.SetTypeface(kFamily);
    p.SetTextSize(size);
    p.SetTextAlign(align);
    return p;
  }
  // Ink bounds of everything not white: left, top, right, bottom (inclusive).
  static QRect InkBounds(const QImage& image) {
    // A null rectangle united with another gives the other, so the first inked pixel sets the
    // bounds; an all-white image returns the null rectangle.
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (Inked(image, x, y)) r |= QRect(x, y, 1, 1);
      }
    }
    return r;
  }
};

TEST_F(CanvasTest, ArcAnglesRunClockwiseFromPlusX) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    Path arc;
    arc.AddArc(Rect::FromLtrb(10, 10, 90, 90), 0, 90);  // from 3 o'clock to 6 o'clock
    // The circle has its centre at (50, 50) and radius 40, so a stroke of 4 covers radii 38 to 42.
    // At 45 degrees the arc passes 50 + 40 * cos 45 = 78.3 on both axes, hence the pixel (78, 78);
    // an arc running the other way would ink (78, 22) instead.
    canvas.DrawPath(arc, Stroke(4));
  }
  Artifacts::SavePng(image, "canvas_arc");
  EXPECT_TRUE(Inked(image, 89, 50));   // angle 0
  EXPECT_TRUE(Inked(image, 78, 78));   // angle 45: below the centre
  EXPECT_TRUE(Inked(image, 50, 89));   // angle 90
  EXPECT_FALSE(Inked(image, 78, 22));  // angle -45 is not part of it
  EXPECT_FALSE(Inked(image, 11, 50));
}

TEST_F(CanvasTest, PieFillsTheSweptQuadrant) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    canvas.DrawArc(Rect::FromLtrb(10, 10, 90, 90), 180, 90, true, Fill());  // 9 to 12 o'clock
  }
  // This pixel also shows that the shape goes through the centre: closed by a straight chord from
  // (10, 50) to (50, 10), the arc would leave (40, 40) empty.
  EXPECT_TRUE(Inked(image, 40, 40));
  EXPECT_FALSE(Inked(image, 60, 40));
  EXPECT_FALSE(Inked(image, 40, 60));
  EXPECT_FALSE(Inked(image, 60, 60));
}

TEST_F(CanvasTest, ArcToJoinsTheCurrentPointWithALine) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    Path path;
    path.MoveTo(50, 50);
    // The arc starts at (50, 10), straight above the current point, so the joining line runs down
    // the column x = 50. With true as the last argument the arc would start a contour of its own
    // and that line would be absent.
    path.ArcTo(Rect::FromLtrb(10, 10, 90, 90), 270, 90, false);  // 12 to 3 o'clock
    canvas.DrawPath(path, Stroke(2));
  }
  EXPECT_TRUE(Inked(image, 50, 30));  // the joining line from the centre up to the arc start
  EXPECT_TRUE(Inked(image, 78, 22));
  EXPECT_FALSE(Inked(image, 78, 78));
}

TEST_F(CanvasTest, RotationIsClockwiseAboutThePoint) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    canvas.Save();
    canvas.RotateDegrees(90, 50, 50);
    canvas.DrawLine(50, 50, 90, 50, Stroke(2));
    canvas.Restore();
    // Were the rotation still in force, this line would land on x = 90 between y = 10 and y = 30,
    // and the pixel (20, 10) would stay white.
    canvas.DrawLine(10, 10, 30, 10, Stroke(2));  // after restore: unrotated
  }
  EXPECT_TRUE(Inked(image, 50, 80));
  EXPECT_FALSE(Inked(image, 80, 50));
  EXPECT_TRUE(Inked(image, 20, 10));
}

TEST_F(CanvasTest, StrokesHaveButtCapsAndMiterJoins) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    canvas.DrawLine(20, 50, 80, 50, Stroke(10));
    Path corner;
    corner.MoveTo(20, 20);
    corner.LineTo(80, 20);
    corner.LineTo(80, 40);
    // The stroke reaches 5 to each side, so the miter's tip is at (85, 15). The centre of pixel
    // (84, 16) lies about 5.7 from the corner point (80, 20), beyond the radius of 5 that a round
    // join would cover.
    canvas.DrawPath(corner, Stroke(10));
  }
  EXPECT_TRUE(Inked(image, 21, 50));
  EXPECT_TRUE(Inked(image, 78, 52));
  EXPECT_FALSE(Inked(image, 18, 50));  // a square or round cap would reach here
  EXPECT_FALSE(Inked(image, 82, 50));
  EXPECT_TRUE(Inked(image, 84, 16));  // the miter's outer corner; a round join misses it
}

TEST_F(CanvasTest, HairlineIsOnePixelWide) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    // Width 0 asks for the thinnest line, not for none. At y = 50.5 it runs through the middle of
    // pixel row 50, so it does not straddle two rows.
    canvas.DrawLine(10, 50.5f, 90, 50.5f, Stroke(0));
  }
  QRect ink = InkBounds(image);
  EXPECT_EQ(ink.height(), 1);
  // The line is 80 long; 79 leaves room for one end pixel to be left out.
  EXPECT_GE(ink.width(), 79);
}

TEST_F(CanvasTest, PathsFillByWinding) {
  QImage image = NewImage();
  {
    PainterCanvas canvas(image);
    Path path;  // two clockwise squares that overlap
    // The squares span 20 to 60 and 40 to 80, both drawn in the same direction, so the winding
    // number is 2 where they overlap.
    for (float o : {20.f, 40.f}) {
      path.MoveTo(o, o);
      path.LineTo(o + 40, o);
      path.LineTo(o + 40, o + 40);
      path.LineTo(o, o + 40);
      path.Close();
    }
    canvas.DrawPath(path, Fill());
  }
  EXPECT_TRUE(Inked(image, 50, 50));  // even-odd would leave the overlap empty
}

TEST_F(CanvasTest, ClearReplacesEveryPixelIgnoringTheTransform) {
  QImage image = NewImage(20, 20);
  {
    PainterCanvas canvas(image);
    // The offset is larger than the image, so a clear that followed the transform would miss every
    // pixel.
    canvas.Translate(50, 50);
    canvas.Clear(Colors::Red);
    // The second colour must replace the first: blended over opaque red, it would leave alpha at
    // 255 and some red behind.
    canvas.Clear(Color::FromRgba(0, 0, 255, 128));
  }
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 128);
  EXPECT_EQ(image.pixelColor(19, 19).blue(), 255);
  EXPECT_EQ(image.pixelColor(19, 19).red(), 0);
}

TEST_F(CanvasTest, MeasuringScalesWithFractionalTextSize) {
  Paint small = Text(10), half = Text(10.5f), large = Text(20);
  const float a10 = small.MeasureText("Hello 123");
  const float a105 = half.MeasureText("Hello 123");
  const float a20 = large.MeasureText("Hello 123");
  EXPECT_GT(a10, 0);
  EXPECT_NEAR(a20, 2 * a10, a10 * 0.01);
  // A size rounded to 10 or 11 would be about 5% off, well outside the 1% allowed.
  EXPECT_NEAR(a105, 1.05f * a10, a10 * 0.01);
  Rect bounds;
  // Bounds are relative to the start of the baseline, so ink above it has a negative top.
  const float advance = large.MeasureText("Ag", &bounds);
  EXPECT_LT(bounds.top, 0);     // ascends above the baseline
  EXPECT_GT(bounds.bottom, 0);  // the g descends below it
  EXPECT_GT(bounds.Height(), 15);
  EXPECT_LT(bounds.Height(), 30);
  EXPECT_LE(bounds.right, advance + 2);
  Rect none;
  EXPECT_EQ(large.MeasureText("", &none), 0);
  EXPECT_TRUE(none.IsEmpty());
}

// Qt builds a typeface's first outlines and the font's own reader the rest: a text of many
// glyphs, measured and drawn large, takes both, and each glyph is Qt's outline in the font's own
// units, scaled to the size.
TEST_F(CanvasTest, EveryGlyphOutlineIsQtsWhoeverBuildsIt) {
  constexpr float kSize = 73.8f;
  for (const TypefaceStyle style : {TypefaceStyle::Normal, TypefaceStyle::Bold}) {
    Paint paint = Text(kSize);
    paint.SetTypeface(kFamily, style);
    paint.SetAntialias(true);
    QRawFont units = paint.RawFont();
    // At this pixel size one outline unit is one font unit, and toSize brings it back to kSize.
    // With 2048 units per em, the tolerance below is 2 * 73.8 / 2048, about 0.07 pixel.
    units.setPixelSize(units.unitsPerEm());
    const QTransform toSize =
        QTransform::fromScale(kSize / units.pixelSize(), kSize / units.pixelSize());
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    float advance = 0;
    const QGlyphRun run = paint.GlyphRun(text, &advance);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // The loop pairs glyph i with character i, so shaping must give exactly one glyph per
    // character.
    ASSERT_EQ(glyphs.size(), static_cast<qsizetype>(text.size()));
    QPainterPath reference;
    // Qt's default is the even-odd rule, which would leave holes wherever contours overlap.
    reference.setFillRule(Qt::WindingFill);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
      SCOPED_TRACE(text.substr(static_cast<std::size_t>(i), 1));
      const QRectF qt = toSize.map(units.pathForGlyph(glyphs[i])).boundingRect();
      // Two font units, for Qt's hinting at the font's units per em.
      const double tolerance = 2.0 * kSize / units.pixelSize();
      const QRectF ours = paint.GlyphOutline(glyphs[i]).boundingRect();
      EXPECT_NEAR(ours.left(), qt.left(), tolerance);
      EXPECT_NEAR(ours.top(), qt.top(), tolerance);
      EXPECT_NEAR(ours.right(), qt.right(), tolerance);
      EXPECT_NEAR(ours.bottom(), qt.bottom(), tolerance);
      Rect ink;
      paint.MeasureText(text.substr(static_cast<std::size_t>(i), 1), &ink);
      EXPECT_NEAR(ink.top, qt.top(), tolerance);
      EXPECT_NEAR(ink.bottom, qt.bottom(), tolerance);
      // Glyph images sit on quarter pixels.
      const QPointF at(std::round(positions[i].x() * 4) / 4, 80);
      // The reference uses the same baseline, y = 80, as DrawText below. A glyph at x = 45.3 is
      // placed at 181 / 4 = 45.25.
      reference.addPath(toSize.map(units.pathForGlyph(glyphs[i])).translated(at));
    }
    QImage drawn = NewImage(static_cast<int>(advance) + 20, 100);
    QImage expected = drawn;
    PainterCanvas(drawn).DrawText(text, 0, 80, paint);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(reference, Qt::black);
    painter.end();
    // The largest grey difference of any pixel, on a scale of 0 to 255; one misplaced or misshapen
    // glyph is enough to raise it.
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        worst = std::max(worst, std::abs(qGray(drawn.pixel(x, y)) - qGray(expected.pixel(x, y))));
      }
    }
    EXPECT_LE(worst, 2);
  }
}

TEST_F(CanvasTest, AHugeTextIsLaidOutByTheStartThatALineCanShow) {
  const Paint paint = Text(12);
  // Multi-byte characters count as one each; the cut never splits one.
  const std::string start(4096 / 2, 'x');
  const std::string degrees = "\u00b0\u00b0";
  std::string shown;
  for (int i = 0; i < 4096 / 2; ++i) shown += "\u00b0";
  // This text has 4096 characters but 6144 bytes, as each degree sign takes two in UTF-8. Ten
  // mebibytes more must not widen it, while the last check shows that characters after the first
  // 2050 still count.
  const float whole = paint.MeasureText(start + shown);
  EXPECT_GT(whole, 0);
  EXPECT_EQ(paint.MeasureText(start + shown + std::string(10u << 20, 'y')), whole);
  EXPECT_LT(paint.MeasureText(start + degrees), whole);
}

TEST_F(CanvasTest, TextSitsOnItsBaselineWithTheMeasuredInk) {
  QImage image = NewImage(200, 100);
  Paint paint = Text(40);
  Rect bounds;
  paint.MeasureText("HH", &bounds);
  {
    PainterCanvas canvas(image);
    canvas.DrawText("HH", 20, 70, paint);
  }
  QRect ink = InkBounds(image);
  EXPECT_NEAR(ink.left(), 20 + bounds.left, 1.5);
  EXPECT_NEAR(ink.top(), 70 + bounds.top, 1.5);
  // QRect's bottom and right name the last inked pixel, while the measured bounds name the edge
  // after it, hence the + 1.
  EXPECT_NEAR(ink.bottom() + 1, 70 + bounds.bottom, 1.5);
  EXPECT_NEAR(ink.right() + 1, 20 + bounds.right, 1.5);
}

TEST_F(CanvasTest, LargeTextSitsOnItsBaselineUnderTranslation) {
  QImage image = NewImage(400, 200);
  Paint paint = Text(90.3f);
  paint.SetAntialias(true);
  Rect bounds;
  paint.MeasureText("H8", &bounds);
  {
    PainterCanvas canvas(image);
    canvas.Translate(30.5f, 20.25f);
    canvas.DrawText("H8", 10, 120, paint);
  }
  Artifacts::SavePng(image, "canvas_large_text");
  QRect ink = InkBounds(image);
  // The origin is the translation plus the text position: 30.5 + 10 = 40.5 across and 20.25 + 120
  // = 140.25 down.
  EXPECT_NEAR(ink.left(), 40.5 + bounds.left, 1.5);
  EXPECT_NEAR(ink.top(), 140.25 + bounds.top, 1.5);
  EXPECT_NEAR(ink.right() + 1, 40.5 + bounds.right, 1.5);
  EXPECT_NEAR(ink.bottom() + 1, 140.25 + bounds.bottom, 1.5);
}

TEST_F(CanvasTest, RotatedTextTurnsWithTheCanvas) {
  QImage image = NewImage(300, 300);
  Paint paint = Text(60);
  {
    PainterCanvas canvas(image);
    canvas.RotateDegrees(90, 150, 150);
    canvas.DrawText("HHH", 150, 150, paint);  // runs downwards from the centre
  }
  QRect ink = InkBounds(image);
  EXPECT_GT(ink.height(), ink.width());
  // The slack of 6 covers the gap between the text's origin and the first H's stem.
  EXPECT_NEAR(ink.top(), 150, 6);
  EXPECT_GE(ink.left(), 149);  // the glyphs rise towards +x
}

TEST_F(CanvasTest, CentredTextIsCentredOnX) {
  QImage image = NewImage(200, 100);
  Paint paint = Text(30, TextAlign::Center);
  {
    PainterCanvas canvas(image);
    canvas.DrawText("OXO", 100, 60, paint);
  }
  Artifacts::SavePng(image, "canvas_centred_text");
  QRect ink = InkBounds(image);
  // The + 1 turns the last inked pixel into its far edge: ink over pixels 60 to 139 has its middle
  // at (60 + 139 + 1) / 2 = 100.
  EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 100, 2);
}

TEST_F(CanvasTest, RightAlignedTextEndsAtX) {
  QImage image = NewImage(200, 100);
  Paint paint = Text(30, TextAlign::Right);
  const float advance = paint.MeasureText("HH");
  Rect bounds;
  paint.MeasureText("HH", &bounds);
  {
    PainterCanvas canvas(image);
    canvas.DrawText("HH", 180, 60, paint);
  }
  QRect ink = InkBounds(image);
  // It is the advance that ends at x = 180, not the ink. The text starts at 180 - advance, and the
  // measured bounds count from that start whatever the paint's alignment.
  EXPECT_NEAR(ink.right() + 1, 180 - advance + bounds.right, 1.5);
}

TEST_F(CanvasTest, LocalClipBoundsFollowTheTransform) {
  RecordingCanvas canvas(400, 300);
  EXPECT_EQ(canvas.LocalClipBounds(), Rect::FromLtrb(0, 0, 400, 300));
  canvas.Save();
  canvas.Translate(10, 20);
  // The canvas area is mapped back through the transform, so moving the origin by (10, 20) shifts
  // the bounds by (-10, -20).
  EXPECT_EQ(canvas.LocalClipBounds(), Rect::FromLtrb(-10, -20, 390, 280));
  canvas.Restore();
  canvas.RotateDegrees(90, 200, 150);
  Rect r = canvas.LocalClipBounds();
  // A quarter turn about the centre (200, 150) swaps the sides, 400 by 300 becoming 300 by 400:
  // left is 200 - 150 = 50 and top is 150 - 200 = -50.
  EXPECT_NEAR(r.left, 50, 1e-3);
  EXPECT_NEAR(r.top, -50, 1e-3);
  EXPECT_NEAR(r.Width(), 300, 1e-3);
  EXPECT_NEAR(r.Height(), 400, 1e-3);
}

TEST_F(CanvasTest, RecordingKeepsParametersAndTransform) {
  RecordingCanvas canvas(100, 100);
  Paint paint = Stroke(2);
  canvas.Clear(Colors::Black);
  canvas.Save();
  canvas.RotateDegrees(30, 50, 50);
  canvas.DrawLine(1, 2, 3, 4, paint);
  canvas.Restore();
  canvas.DrawText("v", 5, 6, Text(12, TextAlign::Center));
  canvas.DrawRoundRect(Rect::FromXywh(1, 1, 10, 10), 3, 4, paint);
  canvas.DrawCircle(7, 8, 9, paint);
  canvas.DrawArc(Rect::FromLtrb(0, 0, 10, 10), 230, 80, false, paint);
  Path path;
  path.AddArc(Rect::FromLtrb(0, 0, 10, 10), 230, 80);
  canvas.DrawPath(path, paint);

  const auto& ops = canvas.ops();
  // Save, RotateDegrees and Restore add no entry of their own; they show only in the matrix kept
  // with each drawing call. The assertion stops the test before a missing entry is indexed.
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].kind, RecordingCanvas::OpKind::Clear);
  EXPECT_EQ(ops[0].color, Colors::Black);
  EXPECT_EQ(ops[1].kind, RecordingCanvas::OpKind::Line);
  // The points stay as they were passed in, with the rotation kept apart in the matrix.
  EXPECT_EQ(ops[1].p0, (Point{1, 2}));
  EXPECT_EQ(ops[1].p1, (Point{3, 4}));
  QTransform expected;
  // Qt applies the last call to a point first: the centre moves to the origin, the turn is made,
  // and the centre moves back.
  expected.translate(50, 50).rotate(30).translate(-50, -50);
  EXPECT_TRUE(qFuzzyCompare(ops[1].matrix, expected));
  // The point (50, 0) turned 30 degrees clockwise about the centre.
  QPointF turned = ops[1].matrix.map(QPointF(50, 0));
  // The expected point is (75, 6.7): 50 + 50 * 0.5 across and 50 - 50 * 0.866 down.
  EXPECT_NEAR(turned.x(), 50 + 50 * std::sin(M_PI / 6), 1e-9);
  EXPECT_NEAR(turned.y(), 50 - 50 * std::cos(M_PI / 6), 1e-9);
  EXPECT_TRUE(ops[2].matrix.isIdentity());
  EXPECT_EQ(ops[2].text, "v");
  EXPECT_EQ(ops[2].paint.textAlign(), TextAlign::Center);
  EXPECT_EQ(ops[3].rx, 3);
  EXPECT_EQ(ops[3].ry, 4);
  EXPECT_EQ(ops[4].p0, (Point{7, 8}));
  EXPECT_EQ(ops[4].rx, 9);
  EXPECT_EQ(ops[5].startAngle, 230);
  EXPECT_EQ(ops[5].sweepAngle, 80);
  // AddArc makes a single element, with the jump to the arc's start held as a flag on it and not
  // as a separate move.
  ASSERT_EQ(ops[6].path.elements().size(), 1u);
  EXPECT_EQ(ops[6].path.elements()[0].verb, Path::Verb::Arc);
  EXPECT_TRUE(ops[6].path.elements()[0].forceMoveTo);
  EXPECT_EQ(canvas.OpsOfKind(RecordingCanvas::OpKind::Line).size(), 1u);
}

TEST_F(CanvasTest, PathBoundsOfAnArcAreItsGeometry) {
  Path path;
  path.AddArc(Rect::FromLtrb(0, 0, 100, 100), 230, 80);  // the top arc, symmetric about x 50
  Rect b = path.Bounds();
  EXPECT_NEAR(b.MidX(), 50, 1e-3);
  EXPECT_NEAR(b.top, 0, 1e-3);
  // The arc runs from 230 to 310 degrees, so its ends are its lowest and outermost points: left is
  // about 17.9 and bottom about 11.7. Bounds of the whole oval would give 0 and 100.
  EXPECT_NEAR(b.left, 50 + 50 * std::cos(230 * M_PI / 180), 1e-3);
  EXPECT_NEAR(b.bottom, 50 + 50 * std::sin(230 * M_PI / 180), 1e-3);
}

TEST_F(CanvasTest, SaveCountsAndUnbalancedRestoreIsIgnored) {
  RecordingCanvas canvas(10, 10);
  EXPECT_EQ(canvas.Save(), 1);
  EXPECT_EQ(canvas.Save(), 2);
  canvas.Translate(5, 5);
  // The Translate was made after both saves, so going back to a count of 1 drops it and the matrix
  // ends as the identity.
  canvas.RestoreToCount(1);
  EXPECT_EQ(canvas.SaveCount(), 1);
  canvas.Restore();
  EXPECT_TRUE(canvas.TotalMatrix().isIdentity());
}

}  // namespace
