/*
 * Runs the registered benchmarks inside a QApplication, choosing the platform first because Qt
 * reads it during construction.
 */
#include "bench/QtBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>

int RunQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
