/*
 * Draws a widget into an image without needing it on screen and stores it as a PNG. RenderToPng
 * chains Render and SavePng, and SavePng creates the folder through Directory on each call.
 */
#include "platform/testkit/Artifacts.h"

#include <QDir>
#include <QLayout>
#include <QPainter>

#ifndef QUILLET_ARTIFACT_DIR
#define QUILLET_ARTIFACT_DIR "artifacts"
#endif

namespace Artifacts {

std::string Directory() {
  QDir().mkpath(QStringLiteral(QUILLET_ARTIFACT_DIR));
  return QUILLET_ARTIFACT_DIR;
}

QImage Render(QWidget& widget, QSize size) {
  if (size.isEmpty()) size = widget.size();
  // A widget with no layout can have an invalid size hint, and an image needs at least one pixel
  // to be painted on.
  if (size.isEmpty()) size = widget.sizeHint().expandedTo(QSize(1, 1));
  widget.resize(size);
  if (widget.layout()) widget.layout()->activate();
  // Hidden widgets lay out only when polished and sent their pending events.
  widget.ensurePolished();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, which would show wherever the widget paints nothing.
  image.fill(Qt::white);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

std::string SavePng(const QImage& image, const std::string& name) {
  const std::string path = Directory() + "/" + name + ".png";
  return image.save(QString::fromStdString(path), "PNG") ? path : std::string();
}

std::string RenderToPng(QWidget& widget, const std::string& name, QSize size) {
  return SavePng(Render(widget, size), name);
}

}  // namespace Artifacts
