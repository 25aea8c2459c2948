/*
 * Wraps element XML in a one-pane screen, paints single elements without a window and judges the
 * pixels. The constructor only hands the XML to the host; Build makes the screen that element
 * lookup reads, so it comes before painting. Record and Render make the same paint call on
 * different canvases, and the edge check draws its own reference image to compare with.
 */
#include "KindTestKit.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/drawing/PainterCanvas.h"

namespace {

std::string OnePane(const std::string& elements) {
  return "<ScreenTag0 name=\"S\" kind=\"1\"><PaneTag0 weight=\"1\">" + elements +
         "</PaneTag0></ScreenTag0>";
}

}  // namespace

KindFixture::KindFixture(const std::string& elements) : host(OnePane(elements)) {}

void KindFixture::Build() {
  // A second call replaces the screen and destroys the earlier one, so references from At() or
  // As() must not be kept across it.
  screen = host.BuildScreen(0);
}

std::unique_ptr<RecordingCanvas> Record(DisplayElement& element, int width, int height) {
  auto canvas = std::make_unique<RecordingCanvas>(width, height);
  element.OnPaintSurface(*canvas, width, height);
  return canvas;
}

QImage Render(DisplayElement& element, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  {
    // The inner scope ends the canvas before the image is returned.
    PainterCanvas canvas(image);
    element.OnPaintSurface(canvas, width, height);
  }
  return image;
}

void SaveArtifact(const QImage& image, const std::string& name) {
  const QString folder = QString::fromStdString(std::string(QUILLET_ARTIFACT_DIR) + "/kinds");
  // Creates missing parent folders too, and accepts a folder that already exists.
  QDir().mkpath(folder);
  image.save(folder + "/" + QString::fromStdString(name) + ".png");
}

bool NearColor(QRgb pixel, const Color& color, int tolerance) {
  // The limit is inclusive and alpha is ignored: with tolerance 8, a channel of 120 matches 128
  // but 119 does not.
  return std::abs(qRed(pixel) - color.Red8()) <= tolerance &&
         std::abs(qGreen(pixel) - color.Green8()) <= tolerance &&
         std::abs(qBlue(pixel) - color.Blue8()) <= tolerance;
}

::testing::AssertionResult EndsAtTheRightEdge(const QImage& drawn, const std::string& text,
                                              const Paint& paint, float baseline,
                                              const Color& fill) {
  Rect ink;
  const float advance = paint.MeasureText(text, &ink);
  // An advance of 60 in a 200 pixel wide image starts the text at 140.
  const float x = static_cast<float>(drawn.width()) - advance;
  // Ink can reach past the advance, in which case the edge would cut it off.
  if (x + ink.right > static_cast<float>(drawn.width())) {
    return ::testing::AssertionFailure() << "\"" << text << "\" is wider than its room";
  }
  QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
  {
    PainterCanvas canvas(expected);
    // A new QImage has undefined pixels, so the fill must cover it before the text is drawn.
    canvas.Clear(fill);
    canvas.DrawText(text, x, baseline, paint);
  }
  const QImage actual = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // One extra pixel takes in antialiasing: ink starting at 141.4 gives 140. The bounds are clamped
  // to the image.
  const int left = std::max(0, static_cast<int>(std::floor(x + ink.left)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(baseline + ink.top)) - 1);
  const int bottom =
      std::min(drawn.height(), static_cast<int>(std::ceil(baseline + ink.bottom)) + 1);
  for (int py = top; py < bottom; ++py) {
    // Runs to the edge instead of stopping at the last ink, so anything drawn after the text also
    // counts as a difference.
    for (int px = left; px < drawn.width(); ++px) {
      const QRgb a = actual.pixel(px, py);
      const QRgb e = expected.pixel(px, py);
      if (std::abs(qRed(a) - qRed(e)) > 24 || std::abs(qGreen(a) - qGreen(e)) > 24 ||
          std::abs(qBlue(a) - qBlue(e)) > 24) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" on " << drawn.width() << " x " << drawn.height()
               << " differs at (" << px << ", " << py << ")";
      }
    }
  }
  return ::testing::AssertionSuccess();
}
