// Frame rate of a full display: 48 elements, each with a caption, a value text, a frame rectangle
// and a path, drawn with the QPainter canvas into a 1920x1080 image; and what a large glyph's
// outline costs.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QRawFont>

#include "platform/controls/NumberText.h"
#include "platform/drawing/FontOutlines.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/PainterCanvas.h"

namespace {

// Times two things: painting a whole 1920x1080 frame, and fetching the outlines of the ten digits
// in two ways. The elements and their paints are built once outside the timed loop, and DrawFrame
// then draws them with values that follow the frame number. Both outline benchmarks start from the
// same raw font and count glyphs, so their rates can be compared.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 8;
constexpr int kRows = 6;

struct Element {
  Rect cell;
  std::string caption;
  Paint captionPaint;
  Paint valuePaint;
  Paint framePaint;
  Paint markPaint;
};

std::vector<Element> MakeElements(bool antialias) {
  std::vector<Element> elements;
  const float w = static_cast<float>(kWidth) / kColumns;
  const float h = static_cast<float>(kHeight) / kRows;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Element e;
      e.cell = Rect::FromXywh(c * w, r * h, w, h);
      e.caption = "Channel " + std::to_string(r * kColumns + c);
      e.captionPaint.SetTypeface("DejaVu Sans", TypefaceStyle::Normal);
      e.captionPaint.SetTextSize(h * 0.16f);
      e.captionPaint.SetColor(DefaultTextColor);
      e.captionPaint.SetAntialias(antialias);
      e.valuePaint.SetTypeface("DejaVu Sans", TypefaceStyle::Bold);
      e.valuePaint.SetTextSize(h * 0.37f);
      e.valuePaint.SetTextAlign(TextAlign::Center);
      e.valuePaint.SetColor(DefaultTextColor);
      e.valuePaint.SetAntialias(antialias);
      e.framePaint.SetStyle(PaintStyle::Stroke);
      e.framePaint.SetStrokeWidth(2);
      e.framePaint.SetColor(DefaultFrameColor);
      e.framePaint.SetAntialias(antialias);
      e.markPaint.SetStyle(PaintStyle::StrokeAndFill);
      e.markPaint.SetStrokeWidth(2);
      e.markPaint.SetColor(GreenColor);
      e.markPaint.SetAntialias(antialias);
      elements.push_back(e);
    }
  }
  return elements;
}

void DrawFrame(QImage& image, const std::vector<Element>& elements, int frame) {
  PainterCanvas canvas(image);
  canvas.Clear(DefaultFillColor);
  for (size_t i = 0; i < elements.size(); ++i) {
    const Element& e = elements[i];
    const float w = e.cell.Width();
    const float h = e.cell.Height();
    // Translate adds to the current transform, so without this Save and the Restore below each
    // cell's offset would pile up on the one before it.
    canvas.Save();
    canvas.Translate(e.cell.left, e.cell.top);
    canvas.DrawText(e.caption, 5, e.captionPaint.textSize(), e.captionPaint);
    // Neighbouring elements are one radian apart and each frame adds 0.01, so the value stays
    // within -100 to 100 and comes round after about 628 frames.
    const double value = 100 * std::sin(0.01 * frame + static_cast<double>(i));
    canvas.DrawText(NumberText::Format(value, "0.00"), w / 2, h * 0.62f, e.valuePaint);
    canvas.DrawRect(Rect::FromLtrb(5, h * 0.72f, w - 5, h - 5), e.framePaint);
    Path mark;
    // Maps -100..100 onto 5..w - 5, the width of the frame rectangle. With w = 240, a value of 50
    // gives 5 + 0.75 * 230 = 177.5, and the arc below sweeps 50 * 3.6 = 180 degrees; a negative
    // value sweeps the other way.
    const float x = 5 + static_cast<float>((value + 100) / 200) * (w - 10);
    mark.MoveTo(x, h * 0.72f);
    mark.LineTo(x - 6, h - 5);
    mark.LineTo(x + 6, h - 5);
    mark.Close();
    mark.AddArc(Rect::FromLtrb(w - 30, 8, w - 8, 30), -90, static_cast<float>(value * 3.6));
    canvas.DrawPath(mark, e.markPaint);
    canvas.Restore();
  }
}

void BM_Frame48Elements(benchmark::State& state) {
  const bool antialias = state.range(0) != 0;
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  const std::vector<Element> elements = MakeElements(antialias);
  int frame = 0;
  for (auto _ : state) {
    DrawFrame(image, elements, frame++);
    benchmark::DoNotOptimize(image.constBits());
  }
  // kIsRate divides the iterations by the elapsed time, which is wall time because of UseRealTime.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(antialias ? "antialiased" : "aliased");
}
BENCHMARK(BM_Frame48Elements)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A large glyph is drawn from its outline at the font's units per em. Qt builds one by running the
// font's hinting programs; HarfBuzz draws it from the font's tables.
QRawFont DefaultRawFont() {
  QFont font;
  font.setHintingPreference(QFont::PreferNoHinting);
  return QRawFont::fromFont(font);
}

void BM_DigitOutlinesByQt(benchmark::State& state) {
  QRawFont font = DefaultRawFont();
  // At this size one pixel equals one font unit, so the paths come out in font units.
  font.setPixelSize(font.unitsPerEm());
  const QList<quint32> digits = font.glyphIndexesForString("0123456789");
  for (auto _ : state) {
    for (quint32 glyph : digits) benchmark::DoNotOptimize(font.pathForGlyph(glyph));
  }
  state.SetItemsProcessed(state.iterations() * digits.size());
}
BENCHMARK(BM_DigitOutlinesByQt)->Unit(benchmark::kMicrosecond);

void BM_DigitOutlinesByHarfBuzz(benchmark::State& state) {
  const QRawFont font = DefaultRawFont();
  // Built before the loop, so that setting up the reader is not timed.
  const FontOutlines reader(font);
  const QList<quint32> digits = font.glyphIndexesForString("0123456789");
  for (auto _ : state) {
    for (quint32 glyph : digits) benchmark::DoNotOptimize(reader.UnitOutline(glyph));
  }
  state.SetItemsProcessed(state.iterations() * digits.size());
}
BENCHMARK(BM_DigitOutlinesByHarfBuzz)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // QApplication picks its platform plugin when constructed, so the variable must be set before
  // that; a non-empty value from the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
