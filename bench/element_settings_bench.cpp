// The element settings page of a horizontal bar with 16 bands: opening it (target: under 20 ms)
// and one tick of its preview timer (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "bench/QtBenchmarks.h"
#include "display/DisplayElement.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/testkit/ScreenHostStandIn.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "link/ProtocolSource.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/PlatformServices.h"
#include "platform/testkit/ManualUiDispatch.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/ScriptedDialogs.h"

namespace {

// Measures the settings page of one bar element: opening it, a tick of its preview, and a tick
// with the painting that follows. SettingsBench keeps a shown screen with the bar and the services
// that the page is given; the page is created on top of these and must be destroyed before them.
// Ticks are made by calling OnPreviewTimer directly, so the number of ticks does not depend on a
// running clock.
constexpr int kBands = 16;

class BarSource : public ProtocolSource {
 public:
  BarSource(Profile* profile, int id) : ProtocolSource(profile, id, LinkServices{}) {
    SetName("Bench");
    // Channel i carries i * 3.5, so Channel20, which the bar shows, is 70, well inside its range
    // of 0 to 160.
    for (int i = 0; i < 32; ++i) {
      names_.push_back("Channel" + std::to_string(i));
      values_.push_back(i * 3.5);
      texts_.emplace_back();
    }
    ShareLists(names_, values_, texts_);
  }

 private:
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

std::string BarWithBands() {
  std::string element =
      "<ElementTag0 name=\"Channel20\" caption=\"Speed\" kind=\"4\" decimals=\"1\" sourceId=\"0\""
      " minimum=\"0\" maximum=\"160\" thresholdCount=\"" +
      std::to_string(kBands) + "\"";
  // The attributes are numbered from 1. Thresholds run from 10 to 160, so the sixteenth meets the
  // maximum. 100000 + n * 37 keeps six digits, which are also valid hex digits: n = 1 gives
  // #FF100037 and n = 16 gives #FF100592.
  for (int n = 1; n <= kBands; ++n) {
    element += " threshold" + std::to_string(n) + "=\"" + std::to_string(n * 10) + "\" bandColor" +
               std::to_string(n) + "=\"#FF" + std::to_string(100000 + n * 37) + "\"";
  }
  return element + "/>";
}

// One shown screen holding the bar, over a profile with one source, and the test services.
class SettingsBench {
 public:
  SettingsBench()
      : host_("<ScreenTag0 name=\"B\" kind=\"0\"><PaneTag0 weight=\"1\">" + BarWithBands() +
              "</PaneTag0></ScreenTag0>"),
        source_(host_.AddSourceOf<BarSource>(0)) {
    screen_ = host_.CreatePaneContainer(0, host_.profile().GetScreenSection(0));
    screen_->resize(400, 300);
    screen_->show();
    QApplication::processEvents();
    element().BindSource(source_);
  }

  // Looks the bar up in the screen on each call; the reference is valid only while the screen
  // keeps that element.
  DisplayElement& element() { return *screen_->panes()[0]->elements()[0]; }
  PlatformServices services() {
    // Hands out pointers to members, so this object must outlive any page that received them.
    return PlatformServices{&host_.hub(), &dispatch_, &timer_, &dialogs_, &navigation_};
  }

 private:
  ScreenHostStandIn host_;
  BarSource& source_;
  std::unique_ptr<PaneContainer> screen_;
  ManualUiDispatch dispatch_;
  ManualUiTimer timer_;
  ScriptedDialogs dialogs_;
  Navigation navigation_;
};

void BM_OpenBarSettings(benchmark::State& state) {
  SettingsBench bench;
  for (auto _ : state) {
    // The timed part runs from construction to the end of the event processing that follows show.
    auto page = std::make_unique<DisplayElementSettingsPage>(bench.element(), bench.services());
    page->resize(800, 600);
    page->show();
    QApplication::processEvents();
    state.PauseTiming();
    // The page is held by pointer so that it can be destroyed while the timing is paused. Events
    // left over from closing are handled here too, so the next opening does not pay for them.
    page.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenBarSettings)->Unit(benchmark::kMillisecond);

void BM_PreviewTick(benchmark::State& state) {
  SettingsBench bench;
  DisplayElementSettingsPage page(bench.element(), bench.services());
  page.resize(800, 600);
  page.show();
  QApplication::processEvents();
  // Events that the tick queues are not processed in this loop, so a repaint it asks for is not
  // counted.
  for (auto _ : state) page.OnPreviewTimer();
}
BENCHMARK(BM_PreviewTick)->Unit(benchmark::kMicrosecond);

// The tick and the repaint of the preview that it asks for.
void BM_PreviewTickAndPaint(benchmark::State& state) {
  SettingsBench bench;
  DisplayElementSettingsPage page(bench.element(), bench.services());
  page.resize(800, 600);
  page.show();
  QApplication::processEvents();
  for (auto _ : state) {
    page.OnPreviewTimer();
    // Handles the queued events inside the timed part, which is what adds the painting to the
    // figure.
    QApplication::processEvents();
  }
}
BENCHMARK(BM_PreviewTickAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
