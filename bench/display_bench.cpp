// The live display's two hot paths: a list of values reaching every element of a screen, and a
// full repaint of that screen at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QLayout>

#include <memory>
#include <string>
#include <vector>

#include "bench/QtBenchmarks.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "display/testkit/ScreenHostStandIn.h"
#include "link/ProtocolSource.h"

namespace {

// Measures how values travel from a source to a screen of 6 panes with 8 elements each, and what
// painting that screen costs. Each benchmark builds its own ShownScreen, which binds the source,
// hands over a first set of values and paints once, so that the timed loops start from a screen
// already laid out and drawn. The loops then repeat only the delivery, the painting or both.
constexpr int kChannels = 64;
constexpr int kPanes = 6;
constexpr int kElementsPerPane = 8;

class BenchSource : public ProtocolSource {
 public:
  BenchSource(Profile* profile, int id) : ProtocolSource(profile, id, LinkServices{}) {
    SetName("Bench");
    // The three lists run in parallel: index i is the same channel in each. Tick later changes
    // only the numbers, so the texts keep their first values.
    for (int i = 0; i < kChannels; ++i) {
      names_.push_back("ch" + std::to_string(i));
      values_.push_back(i * 1.25);
      texts_.push_back(std::to_string(i * 1.25));
    }
    ShareLists(names_, values_, texts_);
  }
  void Tick() {
    for (double& v : values_) v += 0.1;
  }

 private:
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

std::string BenchScreens() {
  std::string screens = "<ScreenTag0 name=\"Bench\" kind=\"1\">";
  for (int p = 0; p < kPanes; ++p) {
    screens += "<PaneTag" + std::to_string(p) + " weight=\"1\">";
    for (int e = 0; e < kElementsPerPane; ++e) {
      // Numbers the channels across panes: pane 2, element 3 shows ch19. The 48 elements use ch0
      // to ch47, so 16 of the 64 channels have no element.
      const int channel = p * kElementsPerPane + e;
      // The last element of each pane (channels 7, 15, up to 47) gets kind 2.
      const int kind = channel % 8 == 7 ? 2 : 0;
      screens += "<ElementTag" + std::to_string(e) + " name=\"ch" + std::to_string(channel) +
                 "\" caption=\"Channel " + std::to_string(channel) + "\" kind=\"" +
                 std::to_string(kind) +
                 "\" decimals=\"2\" weight=\"1\" sourceId=\"0\" fillColor=\"#FF000000\""
                 " textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\"/>";
    }
    screens += "</PaneTag" + std::to_string(p) + ">";
  }
  return screens + "</ScreenTag0>";
}

struct ShownScreen {
  ShownScreen() {
    screen = host.CreatePaneContainer(1, host.profile().GetScreenSection(0));
    screen->resize(1920, 1080);
    screen->show();
    // A layout otherwise waits for an event before it places its children; activate does it now,
    // before values arrive and the first render.
    screen->layout().activate();
    screen->BindSource(source);
    screen->TakeValues(source);
    image = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    screen->render(&image);  // the first paint pass of every element
  }
  // The host is declared first because the source and the screen are made from it; members are
  // destroyed in reverse, so the screen goes before the host.
  ScreenHostStandIn host{BenchScreens()};
  BenchSource& source = host.AddSourceOf<BenchSource>(0);
  std::unique_ptr<PaneContainer> screen;
  QImage image;
};

void BM_ValueListToEveryElement(benchmark::State& state) {
  ShownScreen shown;
  BenchSource& source = shown.source;
  for (auto _ : state) {
    source.Tick();
    shown.screen->TakeValues(source);
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = kPanes * kElementsPerPane;
  state.counters["channels"] = kChannels;
  QCoreApplication::processEvents();
}
BENCHMARK(BM_ValueListToEveryElement)->Unit(benchmark::kMicrosecond);

void BM_FullRepaint1920x1080(benchmark::State& state) {
  ShownScreen shown;
  for (auto _ : state) {
    // The source is not ticked here, so each pass delivers the same numbers before the whole
    // screen is rendered.
    shown.screen->TakeValues(shown.source);
    shown.screen->render(&shown.image);
    benchmark::DoNotOptimize(shown.image.constBits());
  }
  state.counters["elements"] = kPanes * kElementsPerPane;
}
BENCHMARK(BM_FullRepaint1920x1080)->Unit(benchmark::kMillisecond);

void BM_SingleValueByChannelName(benchmark::State& state) {
  ShownScreen shown;
  double value = 0;
  for (auto _ : state) {
    // ch47 belongs to the last element of the last pane. The value grows by one each time, so no
    // delivery repeats the one before.
    shown.screen->DeliverValue("ch47", "", value += 1);
  }
  QCoreApplication::processEvents();
}
BENCHMARK(BM_SingleValueByChannelName)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
