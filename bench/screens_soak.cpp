// screens_soak [seconds per ratio run] [seconds of the long run] [lists per second]: what a value
// list costs as a profile grows. The whole application runs offscreen on a profile of 10 screens
// and then on one of 1,000 (one pane of four tiles each, the first shown), each fed at the given
// rate (default 2,000) for the given time (default 10 s); it prints the CPU per list of each and
// their ratio. Then a long run (default 30 s) on 1,000 screens prints the resident memory along
// the way, the value lists shed, and how long after the last list was sent the shown tile held it.

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "bench/SoakHarness.h"
#include "display/DisplayElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "link/DataSource.h"
#include "link/Profile.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Outcome {
  SoakHarness::Figures figures;
  long long shed = 0;
  // Seconds from the last list sent to the shown tile holding its value; -1 when it never did.
  double lagSeconds = -1;
  double startSeconds = 0;
};

// The application on a fresh profile of `screens` screens, fed at `rate` for `seconds`.
Outcome Soak(QApplication& app, int screens, int rate, int seconds, int memoryEvery) {
  static int run = 0;
  const int port =
      45000 + static_cast<int>(QCoreApplication::applicationPid() % 1000) * 8 + run++ * 2;
  QTemporaryDir folder;
  SoakHarness::WriteProfile(folder.path().toStdString(), port, screens);
  Outcome outcome;
  AppDelegate delegate;
  LaunchOptions options;
  options.dataFolder = folder.path().toStdString();
  const auto launch = Clock::now();
  delegate.FinishedLaunching(app, options);
  QCoreApplication::processEvents();
  outcome.startSeconds = std::chrono::duration<double>(Clock::now() - launch).count();
  outcome.figures = SoakHarness::Run(port, rate, seconds, memoryEvery);

  MainDisplayPage& page = delegate.app()->mainPage();
  const DisplayElement& sequenceTile =
      *page.Screen(page.currentScreen())->panes().at(0)->elements().at(3);
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (sequenceTile.value() != outcome.figures.lastSequence && Clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  if (sequenceTile.value() == outcome.figures.lastSequence) {
    outcome.lagSeconds =
        std::chrono::duration<double>(Clock::now() - outcome.figures.lastSentAt).count();
  }
  outcome.shed = page.profile().Sources().at(0)->shedValueLists();
  return outcome;
}

double MicrosecondsPerList(const Outcome& outcome) {
  const SoakHarness::Figures& f = outcome.figures;
  return f.lists > 0 ? f.cpuPercent / 100.0 * f.wallSeconds / static_cast<double>(f.lists) * 1e6
                     : 0.0;
}

void PrintRun(const char* label, const Outcome& outcome) {
  const SoakHarness::Figures& f = outcome.figures;
  std::printf(
      "%s: start %.2f s; %ld lists in %.1f s; CPU %.2f %% of one core, %.2f us per list; "
      "%lld shed; shown tile caught up %.3f s after the last list\n",
      label, outcome.startSeconds, f.lists, f.wallSeconds, f.cpuPercent,
      MicrosecondsPerList(outcome), outcome.shed, outcome.lagSeconds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int ratioSeconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const int longSeconds = argc > 2 ? std::atoi(argv[2]) : 30;
  const int rate = argc > 3 ? std::atoi(argv[3]) : 2000;
  if (ratioSeconds <= 0 || longSeconds <= 0 || rate <= 0) {
    std::fprintf(stderr,
                 "usage: screens_soak [seconds per ratio run > 0] [seconds of the long run > 0] "
                 "[lists per second > 0]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const Outcome few = Soak(app, 10, rate, ratioSeconds, 0);
  PrintRun("10 screens", few);
  const Outcome many = Soak(app, 1000, rate, ratioSeconds, 0);
  PrintRun("1,000 screens", many);
  const double fewCost = MicrosecondsPerList(few);
  std::printf("cost of a value list, 1,000 screens / 10 screens at %d lists/s: %.2f\n", rate,
              fewCost > 0 ? MicrosecondsPerList(many) / fewCost : 0.0);

  std::printf("long run: 1,000 screens at %d lists/s for %d s\n", rate, longSeconds);
  const Outcome soak = Soak(app, 1000, rate, longSeconds, 5);
  PrintRun("1,000 screens", soak);
  std::printf("resident memory: %.1f MB at the start of the feed, %.1f MB at its end (%+.1f MB)\n",
              soak.figures.residentStartKiB / 1024.0, soak.figures.residentEndKiB / 1024.0,
              (soak.figures.residentEndKiB - soak.figures.residentStartKiB) / 1024.0);
  return 0;
}
