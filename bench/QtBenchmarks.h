#pragma once

// Runs the benchmarks of a program that draws with Qt (offscreen unless a platform is set).
int RunQtBenchmarks(int argc, char** argv);
