// Start-up of the whole application: from the launch handler to the first drawn frame of a
// display element, offscreen, on a fresh data folder (the default profile is created) and on an
// existing default profile, closing the source list that a profile without auto-start opens
// first. The first launch of the process (fonts, styles) is printed apart. Process start to first
// frame is printed against a hello-world window for each way a start goes: the source list that
// a profile without auto-start shows, the screen of an auto-start profile, and the screen shown
// when the source list is closed at once.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PageWiring.h"
#include "config/SourceListPage.h"
#include "display/DisplayElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "platform/navigation/Navigation.h"
#include "platform/services/Device.h"

namespace {

QApplication* application = nullptr;

bool AnyElementPainted(MainDisplayPage& page) {
  for (const auto& screen : page.screens()) {
    for (const auto& pane : screen->panes()) {
      for (DisplayElement* element : pane->elements()) {
        if (element->painted()) return true;
      }
    }
  }
  return false;
}

// Where a start is over: at the first frame the user sees (the source list of a profile without
// auto-start, or the screen), or at the first frame of the screen once the user has closed that
// source list before it was drawn.
enum class StartEnd { FirstSight, SourceListClosed };

// Notes that a paint event reached the object it watches.
class PaintWatch : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Launches on `folder` and runs the event loop until the frame that ends the start has been drawn;
// the delegate is handed back so that tearing it down stays outside the measurement.
std::unique_ptr<AppDelegate> LaunchToFirstFrame(const std::filesystem::path& folder,
                                                StartEnd end = StartEnd::SourceListClosed) {
  auto delegate = std::make_unique<AppDelegate>();
  LaunchOptions options;
  options.dataFolder = folder;
  delegate->FinishedLaunching(*application, options);
  MainDisplayPage& page = delegate->app()->mainPage();
  // A profile without auto-start (the default) opens the source list first: the window's first
  // frame shows it, unless the user closes it at once.
  const bool sourceListFirst = !delegate->navigation().ModalStack().empty();
  if (sourceListFirst && end == StartEnd::SourceListClosed) {
    PageWiring::Of(page).sourceListPage().OnCancelClicked();
  }
  const bool screenFirst = !sourceListFirst || end == StartEnd::SourceListClosed;
  PaintWatch windowPainted;
  QWidget* window = delegate->window();
  window->installEventFilter(&windowPainted);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(screenFirst ? AnyElementPainted(page) : windowPainted.painted) &&
         std::chrono::steady_clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  window->removeEventFilter(&windowPainted);
  return delegate;
}

void BM_StartToFirstFrameFreshFolder(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<QTemporaryDir>();
    state.ResumeTiming();
    std::unique_ptr<AppDelegate> delegate = LaunchToFirstFrame(folder->path().toStdString());
    state.PauseTiming();
    delegate.reset();
    QApplication::processEvents();
    folder.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrameFreshFolder)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartToFirstFrameExistingProfile(benchmark::State& state) {
  QTemporaryDir folder;
  LaunchToFirstFrame(folder.path().toStdString()).reset();
  QApplication::processEvents();
  for (auto _ : state) {
    std::unique_ptr<AppDelegate> delegate = LaunchToFirstFrame(folder.path().toStdString());
    state.PauseTiming();
    delegate.reset();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrameExistingProfile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// A hello-world Qt Widgets window: a label in a window of the application's size.
class HelloWindow : public QWidget {
 public:
  HelloWindow() {
    auto* label = new QLabel("Hello, world", this);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    setFixedSize(Device::kLandscapeSize);
  }
  bool painted = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QWidget::paintEvent(event);
    painted = true;
  }
};

// Child mode: runs from the process start to the first frame of `what` ("hello", "app" for the
// frame the user first sees on the data folder `folder`, "app-closed" for the screen after the
// source list is closed at once), says so on standard output, and leaves without measuring its
// teardown.
int FirstFrameChild(int argc, char** argv, const std::string& what, const std::string& folder) {
  QApplication app(argc, argv);
  application = &app;
  if (what == "hello") {
    HelloWindow window;
    window.show();
    while (!window.painted) QApplication::processEvents(QEventLoop::AllEvents, 1);
  } else {
    auto delegate = LaunchToFirstFrame(
        folder, what == "app-closed" ? StartEnd::SourceListClosed : StartEnd::FirstSight);
  }
  std::printf("frame\n");
  std::fflush(stdout);
  std::_Exit(0);
}

// Milliseconds from starting a child process to its first frame.
double ChildFirstFrameMs(const std::string& self, const std::string& what,
                         const std::string& folder) {
  const std::string command = "'" + self + "' --first-frame " + what + " '" + folder + "'";
  const auto start = std::chrono::steady_clock::now();
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  char line[64] = {};
  const bool ok = std::fgets(line, sizeof line, child) != nullptr;
  const auto end = std::chrono::steady_clock::now();
  ::pclose(child);
  return ok ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Start to first frame of the application against a hello-world window, each start a fresh
// process, the kinds of start taken in turn; the medians and their ratios.
void PrintStartAgainstHelloWorld(const std::string& self) {
  // The default profile, which opens the source list, and the same profile with auto-start on.
  QTemporaryDir listFirst;
  QTemporaryDir autoStart;
  LaunchToFirstFrame(listFirst.path().toStdString()).reset();
  {
    auto delegate = LaunchToFirstFrame(autoStart.path().toStdString());
    delegate->app()->mainPage().profile().SetAutoStart(true);
    delegate->app()->mainPage().profile().Save();
  }
  QApplication::processEvents();
  // Enough starts that the medians move by little more than a millisecond from run to run.
  constexpr int Starts = 21;
  std::vector<double> hello, list, screen, closed;
  for (int i = 0; i < Starts; ++i) {
    hello.push_back(ChildFirstFrameMs(self, "hello", listFirst.path().toStdString()));
    list.push_back(ChildFirstFrameMs(self, "app", listFirst.path().toStdString()));
    screen.push_back(ChildFirstFrameMs(self, "app", autoStart.path().toStdString()));
    closed.push_back(ChildFirstFrameMs(self, "app-closed", listFirst.path().toStdString()));
  }
  const double h = Median(hello);
  const auto ratio = [h](double ms) { return h > 0 ? ms / h : 0.0; };
  std::printf("process start to first frame, medians of %d: hello-world window %.1f ms\n", Starts,
              h);
  const std::pair<const char*, double> starts[] = {
      {"the source list (profile without auto-start)", Median(list)},
      {"the screen (auto-start profile)", Median(screen)},
      {"the screen, source list closed at once", Median(closed)}};
  for (const auto& [what, ms] : starts) {
    std::printf("  application to %s: %.1f ms; ratio %.2f\n", what, ms, ratio(ms));
  }
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc >= 4 && std::string(argv[1]) == "--first-frame") {
    return FirstFrameChild(argc, argv, argv[2], argv[3]);
  }
  const auto processStart = std::chrono::steady_clock::now();
  QApplication app(argc, argv);
  application = &app;
  {
    // The first launch pays for the toolkit's own start (fonts, styles) as a real start does.
    QTemporaryDir folder;
    LaunchToFirstFrame(folder.path().toStdString()).reset();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
            .count();
    std::printf("cold start to first frame (toolkit start included): %.1f ms\n", ms);
    QApplication::processEvents();
  }
  PrintStartAgainstHelloWorld(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
