// The screen layout editor on a screen of 10 panes with 10 elements each: Save (apply, rebuild,
// replace with one save of the profile, then the main page's handling of the outcome; target:
// under 20 ms) and one switch of the layout kind (a new working copy and a new editor; target:
// under 5 ms). The profile lives in a temporary folder; the page is set up but not shown.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>

#include "app/PageWiring.h"
#include "bench/BenchMainPage.h"
#include "bench/QtBenchmarks.h"
#include "config/ScreenLayoutEditorPage.h"
#include "platform/controls/Picker.h"

namespace {

constexpr int kPanes = 10;
constexpr int kElements = 10;

std::string TenByTen() {
  std::string screen = "<ScreenTag0 name=\"Bench\" kind=\"2\" orientation=\"0\">";
  for (int p = 0; p < kPanes; ++p) {
    screen += "<PaneTag" + std::to_string(p) + " weight=\"" + std::to_string(p % 3 + 1) + "\">";
    for (int e = 0; e < kElements; ++e) {
      const std::string channel = std::to_string(p * kElements + e);
      screen += "<ElementTag" + std::to_string(e) + " name=\"Channel" + channel +
                "\" caption=\"Channel " + channel + "\" kind=\"0\" decimals=\"1\" weight=\"" +
                std::to_string(e % 2 + 1) +
                "\" sourceId=\"0\" fillColor=\"#FF000000\" textColor=\"#FFFFFFFF\""
                " frameColor=\"#FF808080\"/>";
    }
    screen += "</PaneTag" + std::to_string(p) + ">";
  }
  return screen + "</ScreenTag0>";
}

// A main page over a profile with the 10 x 10 screen (shown) and a small second one; its one
// source is disabled, so no socket is opened.
class EditorBench : public BenchMainPage {
 public:
  EditorBench()
      : BenchMainPage(
            "<Config autoStart=\"1\" locked=\"0\" currentScreen=\"0\"><Sources><Instrument "
            "type=\"0\" id=\"0\" port=\"50005\" retries=\"4\" enabled=\"0\" deviceId=\"1\" />"
            "</Sources><Screens>" +
            TenByTen() + "<ScreenTag1 name=\"Other\" kind=\"0\"/></Screens></Config>") {}

  ScreenLayoutEditorPage& editor() { return PageWiring::Of(page()).layoutEditorPage(); }
  // Opens the editor on the 10 x 10 screen, wherever the last Save put it.
  void Edit() {
    page().ShowScreen(page().IndexOfScreen("Bench"));
    page().EditScreen();
  }
};

void BM_SaveTenByTen(benchmark::State& state) {
  EditorBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    // The event loop runs between two clicks (deferred deletions, posted events).
    QCoreApplication::processEvents();
    bench.Edit();
    state.ResumeTiming();
    bench.editor().OnSaveClicked();
  }
  if (bench.page().ScreenCount() != 2 || bench.editor().resultCode() != 1) {
    state.SkipWithError("Save did not replace the screen");
  }
}
BENCHMARK(BM_SaveTenByTen)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_KindSwitchTenByTen(benchmark::State& state) {
  EditorBench bench;
  bench.Edit();
  Picker& kinds = bench.editor().kindPicker();
  int kind = 2;
  for (auto _ : state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    kind = kind == 2 ? 1 : 2;
    kinds.SetSelectedIndex(kind);
  }
  if (bench.editor().editor() == nullptr) state.SkipWithError("no editor");
}
BENCHMARK(BM_KindSwitchTenByTen)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
