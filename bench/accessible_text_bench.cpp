// What a reader's question about an entry's text costs, in the middle of 100,000 characters: the
// character, word, sentence, line, paragraph or whole text before, at and after the offset. In the
// long texts one item spans the whole text, so every answer scans all of it; a scan that went back
// over the text at each step would take seconds instead of a fraction of a millisecond.
#include <string>

#include <benchmark/benchmark.h>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>

#include "platform/setup/AccessibleFactory.h"

namespace {

constexpr int kLength = 100000;

QString Shown(int kind) {
  switch (kind) {
    case 0:
      return QString(kLength, u'a');
    case 1:
      return QString(kLength, u'-');
    case 2:
      return QString(kLength - 1, u' ') + u'x';
    case 3:
      return QString(kLength / 2, u'a') + u'.' + QString(kLength / 2 - 1, u' ');
    case 4:
      return u'a' + QString(kLength - 1, QChar(0x0301));
    default: {
      QString words;
      while (words.size() < kLength) words += QStringLiteral("Channel 12.5, Bench. ");
      words.truncate(kLength);
      return words;
    }
  }
}

const char* const kKinds[] = {"one word",   "one run of dashes",         "spaces then x",
                              "a sentence", "a letter with 99999 marks", "words and sentences"};

void BM_ReaderAsksMidText(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  state.SetLabel(kKinds[kind]);
  QLineEdit entry;
  entry.setMaxLength(1 << 20);  // an entry keeps 32,767 characters unless told otherwise
  entry.setText(Shown(kind));
  entry.setCursorPosition(0);
  QAccessibleTextInterface& text = *QAccessible::queryAccessibleInterface(&entry)->textInterface();
  const QAccessible::TextBoundaryType boundaries[] = {
      QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
      QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
  int start = 0;
  int end = 0;
  for (auto _ : state) {
    for (const QAccessible::TextBoundaryType boundary : boundaries) {
      benchmark::DoNotOptimize(text.textBeforeOffset(kLength / 2, boundary, &start, &end));
      benchmark::DoNotOptimize(text.textAtOffset(kLength / 2, boundary, &start, &end));
      benchmark::DoNotOptimize(text.textAfterOffset(kLength / 2, boundary, &start, &end));
    }
  }
  state.SetItemsProcessed(state.iterations() * 3 * std::size(boundaries));
}
BENCHMARK(BM_ReaderAsksMidText)->DenseRange(0, 5)->ArgName("text")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // The entry is read through the interfaces the application installs.
  AccessibleFactory::Install();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
