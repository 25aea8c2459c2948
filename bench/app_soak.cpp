// app_soak [seconds] [lists per second]: runs the whole application offscreen with its window
// shown, fed by an in-process fake instrument (names once a second, value lists at the given rate,
// default 20), for the given time (default 60 s). Prints the resident memory at the end and the
// application's CPU use (the feeding thread's own CPU time is taken off), then the same for the
// reference dashboard with the same window and tiles (their texts in the same fonts, then in the
// small default font), and the ratios.

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/AppDelegate.h"
#include "bench/ReferenceDashboard.h"
#include "bench/SoakHarness.h"
#include "display/DisplayElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "display/StatusLine.h"
#include "display/TileElement.h"
#include "display/TileTextLayout.h"
#include "platform/drawing/CanvasView.h"
#include "platform/services/FramePacer.h"

namespace {

QPoint InWindow(const QWidget& widget, const QWidget& window, Point at) {
  return widget.mapTo(&window, QPoint(static_cast<int>(at.x), static_cast<int>(at.y)));
}

// The tile as the application draws it: the same rectangle, and a tile kind's caption and value in
// the same fonts at the same places, so that the reference draws as many pixels of text.
ReferenceDashboard::Tile ReferenceTile(const DisplayElement& element, const QWidget& window) {
  ReferenceDashboard::Tile tile;
  tile.rect = QRect(element.mapTo(&window, QPoint(0, 0)), element.size());
  const auto* tileElement = qobject_cast<const TileElement*>(&element);
  if (tileElement == nullptr) return tile;
  const QWidget& canvas = element.canvasView();
  const int dpi = canvas.logicalDpiY();
  const TileTextLayout& layout = tileElement->tile();
  tile.caption = QString::fromStdString(element.caption());
  tile.captionFont = layout.captionPaint().FontForDpi(dpi);
  tile.captionBaseline = InWindow(canvas, window, layout.captionPosition());
  tile.valueFont = layout.valuePaint().FontForDpi(dpi);
  tile.valueBaseline = InWindow(canvas, window, layout.valuePosition());
  return tile;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  const int rate = argc > 2 ? std::atoi(argv[2]) : 20;
  if (seconds <= 0 || rate <= 0) {
    std::fprintf(stderr, "usage: app_soak [seconds > 0] [lists per second > 0]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir folder;
  const int port = 47000 + static_cast<int>(QCoreApplication::applicationPid() % 2000) * 2;
  // The default profile, run at once, on a port of its own.
  SoakHarness::WriteProfile(folder.path().toStdString(), port, 0);

  QSize windowSize;
  QRect statusRect;
  std::vector<ReferenceDashboard::Tile> tiles;
  SoakHarness::Figures application;
  long long frames = 0;
  {
    AppDelegate delegate;
    LaunchOptions options;
    options.dataFolder = folder.path().toStdString();
    delegate.FinishedLaunching(app, options);
    const long long framesBefore = FramePacer::frameCount();
    application = SoakHarness::Run(port, rate, seconds, 10);
    frames = FramePacer::frameCount() - framesBefore;
    // The reference gets the same window, status line and tiles.
    QWidget* window = delegate.window();
    windowSize = window->size();
    MainDisplayPage& page = delegate.app()->mainPage();
    QWidget& status = page.statusLine().label();
    statusRect = QRect(status.mapTo(window, QPoint(0, 0)), status.size());
    for (const auto& screen : page.screens()) {
      if (!screen->IsShown()) continue;
      for (const auto& pane : screen->panes()) {
        for (DisplayElement* element : pane->elements()) {
          tiles.push_back(ReferenceTile(*element, *window));
        }
      }
    }
  }
  std::printf("ran %.1f s at %d value lists/s (%ld lists sent)\n", application.wallSeconds, rate,
              application.lists);
  std::printf("resident memory: %.1f MB after start, %.1f MB at the end\n",
              application.residentStartKiB / 1024.0, application.residentEndKiB / 1024.0);
  std::printf("CPU use of the application: %.2f %% of one core (%lld frames drawn, %.0f/s)\n",
              application.cpuPercent, frames, frames / static_cast<double>(seconds));
  // The yardstick draws the tiles' texts in the application's fonts; the same dashboard with
  // the toolkit's small default font is printed beside it, as the cost of the tiles without text.
  std::vector<ReferenceDashboard::Tile> smallText = tiles;
  for (ReferenceDashboard::Tile& tile : smallText) {
    tile.captionFont = QFont();
    tile.valueFont = QFont();
  }
  const auto runReference = [&](const std::vector<ReferenceDashboard::Tile>& drawn,
                                const char* what) {
    double cpu = 0;
    long long repaints = 0;
    {
      ReferenceDashboard reference(windowSize, statusRect, drawn, port + 2);
      reference.show();
      cpu = SoakHarness::Run(port + 2, rate, seconds, 0).cpuPercent;
      repaints = reference.repaints();
    }
    std::printf(
        "CPU use of the reference dashboard (%zu tiles, %s, plain QPainter, 60 Hz cap): %.2f %% "
        "of one core (%lld repaints)\n",
        drawn.size(), what, cpu, repaints);
    return cpu;
  };
  const double referenceCpu = runReference(tiles, "the application's fonts");
  const double smallTextCpu = runReference(smallText, "small default font");
  std::printf(
      "application / reference at %d lists/s: %.2f (against the small-font dashboard: %.2f)\n",
      rate, referenceCpu > 0 ? application.cpuPercent / referenceCpu : 0.0,
      smallTextCpu > 0 ? application.cpuPercent / smallTextCpu : 0.0);
  return 0;
}
