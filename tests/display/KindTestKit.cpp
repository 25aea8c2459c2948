#include "KindTestKit.h"

#include <QDir>

#include <cstdlib>

#include "platform/PainterCanvas.h"

namespace {

std::string OnePane(const std::string& elements) {
  return "<ScreenTag0 name=\"S\" kind=\"1\"><PaneTag0 weight=\"1\">" + elements +
         "</PaneTag0></ScreenTag0>";
}

}  // namespace

KindFixture::KindFixture(const std::string& elements) : host(OnePane(elements)) {}

void KindFixture::Build() {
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
    PainterCanvas canvas(image);
    element.OnPaintSurface(canvas, width, height);
  }
  return image;
}

void SaveArtifact(const QImage& image, const std::string& name) {
  const QString folder = QString::fromStdString(std::string(QUILLET_ARTIFACT_DIR) + "/kinds");
  QDir().mkpath(folder);
  image.save(folder + "/" + QString::fromStdString(name) + ".png");
}

bool NearColor(QRgb pixel, const Color& color, int tolerance) {
  return std::abs(qRed(pixel) - color.Red8()) <= tolerance &&
         std::abs(qGreen(pixel) - color.Green8()) <= tolerance &&
         std::abs(qBlue(pixel) - color.Blue8()) <= tolerance;
}
