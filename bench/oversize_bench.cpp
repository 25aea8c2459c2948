// Profiles at the edge of what the store accepts: start time to the first drawn frame and peak
// memory of the whole application, offscreen. Each case runs in a process of its own, so its peak
// RSS is its own; the files are made here, before the fork and in a temporary folder, so that
// making them counts in no case's peak, and never kept.
//
//   oversize_bench [SECONDS [ROW...]]   SECONDS of redrawing after the first frame (default 5),
//                                       the window resized by a pixel on every frame so that no
//                                       text size repeats; only the ROWs given (1-based), if any.
//
// The first frame is the first paint pass that reaches the shown screen: a screen whose elements
// are too small to draw anything still counts once it is drawn.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PageWiring.h"
#include "config/SourceListPage.h"
#include "display/DisplayElement.h"
#include "display/IndicatorElement.h"
#include "display/InputElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "display/StateTextElement.h"
#include "display/TextListElement.h"
#include "link/LinkTexts.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Element(int index, int kind, const std::string& caption, const char* textScale) {
  return "<ElementTag" + std::to_string(index) + " name=\"Channel1\" caption=\"" + caption +
         "\" kind=\"" + std::to_string(kind) + "\" decimals=\"1\" weight=\"1\" textScale=\"" +
         textScale + "\"/>";
}

std::string Screen(int index, const std::string& name, const std::string& panes) {
  const std::string tag = "ScreenTag" + std::to_string(index);
  return "<" + tag + " name=\"" + name + "\" kind=\"0\">" + panes + "</" + tag + ">";
}

std::string Pane(int index, const std::string& elements) {
  const std::string tag = "PaneTag" + std::to_string(index);
  return "<" + tag + " weight=\"1\">" + elements + "</" + tag + ">";
}

std::string Profile(const std::string& screens) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config currentScreen=\"0\" autoStart=\"1\" "
         "locked=\"0\"><Sources/><Screens>" +
         screens + "</Screens></Config>\n";
}

// Screens like the default one: two panes of two value tiles.
std::string ManyScreens(int count) {
  std::string screens;
  for (int s = 0; s < count; ++s) {
    std::string panes;
    for (int p = 0; p < 2; ++p) {
      panes += Pane(p, Element(0, 0, "C", "1") + Element(1, 0, "C", "1"));
    }
    screens += Screen(s, "S" + std::to_string(s), panes);
  }
  return Profile(screens);
}

std::string ManyElements(int panes, int perPane) {
  std::string all;
  for (int p = 0; p < panes; ++p) {
    std::string elements;
    for (int e = 0; e < perPane; ++e) elements += Element(e, 0, "C", "1");
    all += Pane(p, elements);
  }
  return Profile(Screen(0, "Many", all));
}

// One element of each kind that draws text, all at that text scale.
std::string ScaledKinds(const char* textScale) {
  const int kinds[] = {0, IndicatorElement::TypeCode, InputElement::TypeCode,
                       StateTextElement::TypeCode, TextListElement::TypeCode};
  std::string elements;
  int index = 0;
  for (int kind : kinds) elements += Element(index++, kind, "Temp", textScale);
  return Profile(Screen(0, "Scaled", Pane(0, elements)));
}

std::string HugeCaption(std::size_t bytes) {
  return Profile(Screen(0, "Main", Pane(0, Element(0, 0, std::string(bytes, 'c'), "1"))));
}

std::string HugeScreenName(std::size_t bytes) {
  return Profile(Screen(0, std::string(bytes, 'n'), Pane(0, Element(0, 0, "C", "1"))));
}

struct Case {
  const char* label;
  std::function<std::string()> profile;
};

struct Figures {
  double startMs = -1;
  int frames = 0;
  long peakKb = 0;
};

// Notes the first paint event of a shown screen or of anything inside it.
class FirstFrameWatch : public QObject {
 public:
  bool seen() const { return seen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      for (QObject* walk = watched; walk != nullptr; walk = walk->parent()) {
        if (const auto* screen = qobject_cast<PaneContainer*>(walk)) {
          if (screen->isVisible()) seen_ = true;
          break;
        }
      }
    }
    return false;
  }

 private:
  bool seen_ = false;
};

// In the child: start on the profile in dataFolder, wait for the first frame, redraw for `seconds`,
// print the figures and end the process.
[[noreturn]] void RunCase(const std::string& dataFolder, double seconds, int argc, char** argv) {
  Figures figures;
  QApplication application(argc, argv);

  FirstFrameWatch watch;
  application.installEventFilter(&watch);
  const auto start = Clock::now();
  auto delegate = std::make_unique<AppDelegate>();
  LaunchOptions options;
  options.dataFolder = dataFolder;
  delegate->FinishedLaunching(application, options);
  SourceListPage& sourceList = PageWiring::Of(delegate->app()->mainPage()).sourceListPage();
  if (sourceList.IsOpen()) sourceList.OnCancelClicked();
  const auto deadline = start + std::chrono::seconds(600);
  while (!watch.seen() && Clock::now() < deadline) {
    QApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  if (watch.seen()) {
    figures.startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  QWidget* window = delegate->window();
  const QSize size = window->size();
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    const int step = figures.frames % 200;
    window->resize(size.width() + step, size.height() + step);
    window->repaint();
    QApplication::processEvents();
    ++figures.frames;
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  figures.peakKb = usage.ru_maxrss;
  std::printf("%.1f %d %ld\n", figures.startMs, figures.frames, figures.peakKb);
  std::fflush(stdout);
  // The teardown is not measured.
  std::_Exit(0);
}

Figures RunInChild(const Case& c, double seconds, int argc, char** argv) {
  QTemporaryDir folder;
  const std::string dataFolder = folder.path().toStdString();
  std::ofstream(dataFolder + "/" + DefaultProfileFileName, std::ios::binary) << c.profile();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  // Whatever stdout still buffers would otherwise be written again by the child, ahead of its
  // figures.
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    RunCase(dataFolder, seconds, argc, argv);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  Figures figures;
  std::sscanf(out.c_str(), "%lf %d %ld", &figures.startMs, &figures.frames, &figures.peakKb);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const std::vector<Case> cases = {
      {"default-like, 1 screen", [] { return ManyScreens(1); }},
      {"1,000 screens", [] { return ManyScreens(1000); }},
      {"10,000 screens", [] { return ManyScreens(10000); }},
      {"100,000 elements (10 panes x 10,000)", [] { return ManyElements(10, 10000); }},
      {"textScale=1000, five text kinds", [] { return ScaledKinds("1000"); }},
      {"10 MB caption", [] { return HugeCaption(10u << 20); }},
      {"10 MB screen name", [] { return HugeScreenName(10u << 20); }},
  };
  std::vector<bool> chosen(cases.size(), argc <= 2);
  for (int i = 2; i < argc; ++i) {
    const int row = std::atoi(argv[i]);
    if (row >= 1 && row <= static_cast<int>(cases.size())) chosen[row - 1] = true;
  }
  std::printf("%-40s %14s %8s %14s\n", "profile", "start (ms)", "frames", "peak RSS (MB)");
  std::vector<Figures> all(cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    if (!chosen[i]) continue;
    all[i] = RunInChild(cases[i], seconds, argc, argv);
    const Figures& f = all[i];
    std::printf("%-40s %14.1f %8d %14.1f\n", cases[i].label, f.startMs, f.frames,
                f.peakKb / 1024.0);
    std::fflush(stdout);
  }
  if (all[1].startMs > 0 && all[2].startMs > 0) {
    std::printf("start of 10,000 screens / start of 1,000 screens: %.2f (target: at most 10)\n",
                all[2].startMs / all[1].startMs);
  }
  return 0;
}
