// Drawing time of every element kind at 400 x 300 into an image (target: under 0.5 ms each).
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "bench/QtBenchmarks.h"
#include "display/DisplayElement.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/testkit/ScreenHostStandIn.h"
#include "link/ProtocolSource.h"
#include "platform/drawing/PainterCanvas.h"

namespace {

// Times the painting of one display element at a time, and for the text list also the reading of
// its text. Each benchmark describes its element as a section string; KindHost wraps that in a
// screen with one pane, builds it and gives it the values of a KindSource. DrawLoop then paints
// the element directly through OnPaintSurface, without showing a window. The channel names in the
// sections have to match those in KindSource.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

class KindSource : public ProtocolSource {
 public:
  KindSource(Profile* profile, int id) : ProtocolSource(profile, id, LinkServices{}) {
    SetName("Bench");
    // The lists are matched by index: v is 63.5, roll 12, pitch -4, third 8 and ref 120.
    names_ = {"v", "roll", "pitch", "third", "ref"};
    values_ = {63.5, 12, -4, 8, 120};
    texts_ = {"", "", "", "", ""};
    ShareLists(names_, values_, texts_);
  }
  void SetText(std::string text) { texts_[0] = std::move(text); }

 private:
  std::vector<std::string> names_;
  std::vector<double> values_;
  std::vector<std::string> texts_;
};

// A page with one screen of one pane holding one element section.
class KindHost : public ScreenHostStandIn {
 public:
  // The base class must be built first, since AddSourceOf and the profile come from it. The source
  // is added before the screen is created, and the element is bound before it takes values.
  explicit KindHost(const std::string& element)
      : ScreenHostStandIn("<ScreenTag0 name=\"B\" kind=\"0\"><PaneTag0 weight=\"1\">" + element +
                          "</PaneTag0></ScreenTag0>"),
        source_(AddSourceOf<KindSource>(0)) {
    screen_ = CreatePaneContainer(0, profile().GetScreenSection(0));
    element_ = screen_->panes()[0]->elements()[0];
    element_->BindSource(source_);
    element_->TakeValues(source_);
  }

  DisplayElement& element() { return *element_; }
  KindSource& source() { return source_; }

 private:
  KindSource& source_;
  std::unique_ptr<PaneContainer> screen_;
  // Points into the tree held by screen_ and owns nothing, so it is valid only as long as screen_
  // keeps that element.
  DisplayElement* element_ = nullptr;
};

// Both strings begin and end with a space, so they can be inserted between other attributes. Being
// std::string, they can be joined to literals with +.
const std::string kColours =
    " fillColor=\"#FF000000\" textColor=\"#FFFFFFFF\" frameColor=\"#FF808080\" sourceId=\"0\" ";
// The thresholds 25, 50 and 75 put the source's 63.5 between the second and the third.
const std::string kBands =
    " thresholdCount=\"3\" bandColor1=\"#FFFFFF00\" threshold1=\"25\" bandColor2=\"#FF00FF00\" "
    "threshold2=\"50\" bandColor3=\"#FFFF0000\" threshold3=\"75\" ";

// Paints the element once per iteration, as the canvas view's paint pass does.
void DrawLoop(benchmark::State& state, KindHost& host) {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  {
    // The inner scope ends this canvas before the loop opens another on the same image.
    PainterCanvas canvas(image);
    host.element().OnPaintSurface(canvas, kWidth, kHeight);  // the first pass lays out
  }
  for (auto _ : state) {
    // A new canvas is made for each pass, so its setup is part of the measured time.
    PainterCanvas canvas(image);
    host.element().OnPaintSurface(canvas, kWidth, kHeight);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_DrawHorizontalBar(benchmark::State& state) {
  KindHost host("<E name=\"v\" caption=\"Level\" kind=\"4\" decimals=\"1\"" + kColours + kBands +
                "/>");
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawHorizontalBar)->Unit(benchmark::kMicrosecond);

void BM_DrawVerticalBarPercent(benchmark::State& state) {
  KindHost host(
      "<E name=\"v\" caption=\"Level\" kind=\"5\" decimals=\"1\" percent=\"1\" "
      "referenceChannel=\"ref\"" +
      kColours + kBands + "/>");
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawVerticalBarPercent)->Unit(benchmark::kMicrosecond);

void BM_DrawStateText(benchmark::State& state) {
  KindHost host(
      "<E name=\"v\" caption=\"Valve\" kind=\"11\" decimals=\"0\" stateCount=\"3\" "
      "stateText3=\"Open\"" +
      kColours + "/>");
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawStateText)->Unit(benchmark::kMicrosecond);

void BM_DrawInput(benchmark::State& state) {
  KindHost host("<E name=\"v\" caption=\"Set point\" kind=\"16\" decimals=\"2\"" + kColours + "/>");
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawInput)->Unit(benchmark::kMicrosecond);

// A full text list: 6 lines, 4 active records and a history of 50 (only what fits is drawn).
void BM_DrawTextList(benchmark::State& state) {
  KindHost host("<E name=\"v\" kind=\"18\" decimals=\"6\"" + kColours + "/>");
  // Builds one record of ten fields separated by tabs. row(1) starts with 37, has 1.5 as its
  // fourth field and 0 as its sixth; even numbers get 1 there. No field contains a space, which
  // leaves the space free to separate records.
  const auto row = [](int i) {
    return std::to_string(i * 37) + "\tx\ty\t" + std::to_string(i) + ".5\tBoat" +
           std::to_string(i) + "\t" + (i % 2 ? "0" : "1") + "\t12.5\tgood\t7\tfair";
  };
  {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    PainterCanvas canvas(image);
    host.element().OnPaintSurface(canvas, kWidth, kHeight);
  }
  // Sends 60 texts of one record each, more than the 50 the history is said to hold, before the
  // final text of four records (60 to 63). All of this happens before the timed loop.
  for (int i = 0; i < 60; ++i) host.element().SetValue(row(i), 0);
  std::string text;
  for (int i = 60; i < 64; ++i) text += row(i) + " ";
  host.element().SetValue(text, 0);
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawTextList)->Unit(benchmark::kMicrosecond);

// Reading a new text of 20 records into a list with a full history.
void BM_TextListReadsText(benchmark::State& state) {
  KindHost host("<E name=\"v\" kind=\"18\" decimals=\"6\"" + kColours + "/>");
  std::string text;
  // The same record layout as in the drawing benchmark, but with 1 in the sixth field of all 20.
  // The text is built once, and the loop reads it without painting.
  for (int i = 0; i < 20; ++i) {
    text += std::to_string(i * 37) + "\tx\ty\t" + std::to_string(i) + ".5\tBoat" +
            std::to_string(i) + "\t1\t12.5\tgood\t7\tfair ";
  }
  for (auto _ : state) host.element().SetValue(text, 0);
}
BENCHMARK(BM_TextListReadsText)->Unit(benchmark::kMicrosecond);

void BM_DrawIndicator(benchmark::State& state) {
  // The mode comes from the benchmark argument. DenseRange includes both ends, so modes 0, 1, 2
  // and 3 each get a run of their own.
  KindHost host("<E name=\"v\" kind=\"21\" decimals=\"0\" mode=\"" +
                std::to_string(state.range(0)) +
                "\" rollChannel=\"roll\" pitchChannel=\"pitch\" useThirdChannel=\"1\" "
                "thirdChannel=\"third\"" +
                kColours + "/>");
  host.element().BindSource(host.source());
  host.element().TakeValues(host.source());
  DrawLoop(state, host);
}
BENCHMARK(BM_DrawIndicator)->DenseRange(0, 3)->ArgName("mode")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv);
}
