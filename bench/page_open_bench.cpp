// Opening the layout editor of a rows screen and an element's settings over a screen of N tiles,
// in the application as it starts (its window shown), without a screen reader: the time from the
// action a key runs to the page laid out (median of five runs), and the accessibility events that
// a listening reader would be sent meanwhile (the test kit's recorder, as the bus gets them), with
// the commonest kinds of them (the event's number in QAccessible::Event, object name and role).
// bench/orca_page_bench.py measures the same pages with Orca.
//     page_open_bench [N ...]     (tiles of the screen; 25 100 400 when none is given)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LaunchOptions.h"
#include "app/PageWiring.h"
#include "config/ScreenLayoutEditorPage.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "link/LinkTexts.h"
#include "platform/drawing/CanvasView.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/UiActions.h"

namespace {

constexpr int kRuns = 5;
constexpr int kElementsPerPane = 10;

// A profile that starts the display at once on one rows screen of `elements` number tiles, ten to
// a pane; its source is disabled, so no socket is opened.
std::string Profile(int elements) {
  std::string screen = "<ScreenTag0 name=\"Bench\" kind=\"1\" orientation=\"0\">";
  for (int pane = 0; pane * kElementsPerPane < elements; ++pane) {
    const std::string tag = "PaneTag" + std::to_string(pane);
    screen += "<" + tag + " weight=\"1\">";
    for (int e = 0; e < kElementsPerPane && pane * kElementsPerPane + e < elements; ++e) {
      const std::string channel = std::to_string(pane * kElementsPerPane + e);
      screen += "<ElementTag" + std::to_string(e) + " name=\"Channel" + channel +
                "\" caption=\"Channel " + channel +
                "\" kind=\"0\" decimals=\"1\" weight=\"1\" sourceId=\"0\""
                " fillColor=\"#FF000000\" textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\"/>";
    }
    screen += "</" + tag + ">";
  }
  return "<?xml version=\"1.0\"?>\n<Config autoStart=\"1\" locked=\"0\"><Sources><Bench "
         "type=\"0\" id=\"0\" port=\"50005\" retries=\"4\" enabled=\"0\" deviceId=\"1\" />"
         "</Sources><Screens>" +
         screen + "</ScreenTag0></Screens></Config>\n";
}

struct Figures {
  double medianMs = 0;
  std::size_t events = 0;
  // The most frequent kinds of event: type, object name and count.
  std::vector<std::pair<std::string, int>> commonest;
};

std::vector<std::pair<std::string, int>> Commonest(const AccessibleEvents& events) {
  std::map<std::string, int> counts;
  for (const AccessibleEvents::Event& event : events.events) {
    ++counts[std::to_string(static_cast<int>(event.type)) + " " + event.object.toStdString() +
             " (" + event.role.toStdString() + ")"];
  }
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  sorted.resize(std::min<std::size_t>(sorted.size(), 5));
  return sorted;
}

// Opens and closes a page: kRuns timed runs, then one with the recorder listening.
Figures Measure(const std::function<void()>& open, const std::function<void()>& close) {
  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    QElapsedTimer clock;
    clock.start();
    open();
    // The page's layout and first paint wait for the event loop.
    QApplication::processEvents();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    close();
    QApplication::processEvents();
  }
  std::sort(times.begin(), times.end());
  Figures figures;
  figures.medianMs = times[times.size() / 2];
  {
    AccessibleEvents events;
    open();
    QApplication::processEvents();
    figures.events = events.events.size();
    figures.commonest = Commonest(events);
  }
  close();
  QApplication::processEvents();
  return figures;
}

void Print(const char* page, int elements, const Figures& figures) {
  std::printf("%-18s %4d tiles: %8.1f ms without a reader, %6zu events for a listening reader\n",
              page, elements, figures.medianMs, figures.events);
  for (const auto& [kind, count] : figures.commonest) {
    std::printf("    %6d x event %s\n", count, kind.c_str());
  }
  std::fflush(stdout);
}

void Bench(QApplication& application, int elements) {
  QTemporaryDir folder;
  const std::filesystem::path path = folder.path().toStdString();
  std::ofstream(path / ProfileIndexFileName)
      << "<?xml version=\"1.0\"?>\n<Config current=\"Bench\"><ProfileEntry name=\"Bench\" file=\""
      << DefaultProfileFileName << "\" profileId=\"0\" /></Config>\n";
  std::ofstream(path / DefaultProfileFileName) << Profile(elements);
  AppDelegate delegate;
  LaunchOptions options;
  options.dataFolder = path;
  if (!delegate.FinishedLaunching(application, options)) std::exit(1);
  QApplication::processEvents();
  MainDisplayPage& page = delegate.app()->mainPage();
  ScreenLayoutEditorPage& editor = PageWiring::Of(page).layoutEditorPage();
  // What Edit screen on the screen sheet runs, and the editor's Cancel.
  Print("layout editor", elements,
        Measure([&] { page.EditScreen(); },
                [&] { UiActions::ClickToolbarItem(editor, CancelItemObjectName); }));
  // Return on the first tile, and the settings page's Cancel.
  DisplayElement& tile = *page.Screen(page.currentScreen())->panes()[0]->elements()[0];
  Print("element settings", elements,
        Measure([&] { UiActions::PressKey(tile.canvasView(), Qt::Key_Return); },
                [&] {
                  for (auto* settings :
                       delegate.window()->findChildren<DisplayElementSettingsPage*>()) {
                    if (settings->isVisible())
                      UiActions::ClickToolbarItem(*settings, CancelItemObjectName);
                  }
                }));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
  if (counts.empty()) counts = {25, 100, 400};
  for (const int elements : counts) Bench(application, elements);
  return 0;
}
