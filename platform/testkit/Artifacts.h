#pragma once

#include <string>

#include <QImage>
#include <QSize>
#include <QWidget>

// Review images of widgets and pages, written as PNG files into the artifact folder.
namespace Artifacts {

// The folder (created when missing).
std::string Directory();
// Lays the widget out at the size (its current size when empty) and renders it, hidden or not.
QImage Render(QWidget& widget, QSize size = QSize());
// Renders into Directory()/name.png; returns the file's path, empty on failure.
std::string RenderToPng(QWidget& widget, const std::string& name, QSize size = QSize());
std::string SavePng(const QImage& image, const std::string& name);

}  // namespace Artifacts
