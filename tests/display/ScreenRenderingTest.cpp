#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

#include <cmath>
#include <string>
#include <vector>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/Color.h"
#include "platform/services/FramePacer.h"

namespace {

// The sample screens with colours, bound to one source that has sent names and values.
std::string ColouredScreens() {
  std::string xml = ReadFixture("three_screens.xml");
  const std::string plain = "sourceId=\"0\"";
  const std::string coloured =
      "sourceId=\"0\" fillColor=\"#FF102030\" textColor=\"#FFF0E0D0\" frameColor=\"#FF40C040\"";
  for (std::size_t at = xml.find(plain); at != std::string::npos;
       at = xml.find(plain, at + coloured.size())) {
    xml.replace(at, plain.size(), coloured);
  }
  return xml;
}

QImage Render(PaneContainer& screen, QSize size) {
  screen.resize(size);
  screen.show();
  screen.layout().activate();
  return screen.grab().toImage();
}

class ScreenRenderingTest : public ::testing::TestWithParam<int> {};

TEST_P(ScreenRenderingTest, RendersEveryElementInItsRectangle) {
  const int index = GetParam();
  FakeScreenHost host(ColouredScreens());
  ListSource& source = host.AddSource(0);
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(index);
  source.SetLists({"speed", "depth", "time", "clock"}, {12.3, 45.678, 3725, 10205},
                  {"12.3", "45.678", "3725", "10205"});
  screen->BindSource(source);
  screen->TakeValues(source);

  const QImage image = Render(*screen, QSize(800, 480));
  ASSERT_FALSE(image.isNull());
  const QString folder = QUILLET_ARTIFACT_DIR;
  QDir().mkpath(folder);
  EXPECT_TRUE(
      image.save(folder + QString("/screen_%1_%2.png").arg(index).arg(screen->name().c_str())));

  const QColor frame(0x40, 0xC0, 0x40);
  const QColor fill(0x10, 0x20, 0x30);
  for (const auto& pane : screen->panes()) {
    for (const DisplayElement* element : pane->elements()) {
      const QRect r = element->geometry();
      ASSERT_GT(r.width(), 2 * DisplayElement::FramePadding) << element->channelName();
      // The frame shows in the padding, the fill inside it; the value text was drawn.
      EXPECT_EQ(image.pixelColor(r.left() + 2, r.top() + 2).rgb(), frame.rgb());
      EXPECT_EQ(image.pixelColor(r.right() - 7, r.bottom() - 7).rgb(), fill.rgb());
      EXPECT_TRUE(element->painted());
      EXPECT_NE(element->text().find_first_of("0123456789"), std::string::npos);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(LayoutKinds, ScreenRenderingTest, ::testing::Values(0, 1, 2));

// A hidden screen hands no list to its elements: they neither take nor format it, nor repaint.
// Shown, they show the latest value of each list; a value by channel name that came after a list
// stays the one shown.
TEST(ScreenVisibilityTest, HiddenElementsDoNoWorkPerListAndShowTheLatestValueWhenShown) {
  FakeScreenHost host(ColouredScreens());
  ListSource& source = host.AddSource(0);
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  source.SetLists({"speed", "depth"}, {1, 2}, {"1", "2"});
  screen->BindSource(source);
  screen->TakeValues(source);
  Render(*screen, QSize(400, 240));
  DisplayElement& speed = *screen->panes()[0]->elements()[0];
  DisplayElement& depth = *screen->panes()[1]->elements()[0];
  ASSERT_EQ(speed.text(), "1.0");
  screen->hide();
  screen->ReleaseCanvases();

  for (int list = 2; list <= 50; ++list) {
    source.SetValues({list * 1.0, list * 2.0}, {std::to_string(list), std::to_string(list * 2)});
    screen->TakeValues(source);
  }
  EXPECT_EQ(speed.value(), 1);
  EXPECT_EQ(speed.text(), "1.0");
  EXPECT_FALSE(speed.painted());
  screen->DeliverValue("depth", "7", 7);

  screen->show();
  EXPECT_EQ(speed.value(), 50);
  EXPECT_EQ(speed.text(), "50.0");
  EXPECT_EQ(depth.value(), 7);
  EXPECT_EQ(depth.text(), "7.00");
}

// One shown screen whose first element, "speed", has been painted with the value 0.
class FramePacingTest : public ::testing::Test {
 protected:
  FramePacingTest()
      : host(ColouredScreens()), source(host.AddSource(0)), screen(host.BuildScreen(0)) {
    source.SetLists({"speed"}, {0}, {"0"});
    screen->BindSource(source);
    screen->TakeValues(source);
    Render(*screen, QSize(400, 240));
    QCoreApplication::processEvents();
  }

  FakeScreenHost host;
  ListSource& source;
  std::unique_ptr<PaneContainer> screen;
};

// However many lists come between two frames, a shown element repaints once, at the frame, and
// draws the latest value. The frames are run by the test: Qt's posted events are delivered between
// lists (where a paint asked for at once would show) but its timers are not, so no frame of the
// pacer's own comes in between.
TEST_F(FramePacingTest, AnElementRepaintsAtMostOncePerFrameAndDrawsTheLatestValue) {
  DisplayElement& speed = *screen->panes()[0]->elements()[0];
  ASSERT_TRUE(speed.painted());

  struct PaintCounter : QObject {
    explicit PaintCounter(const DisplayElement& element) : element(element) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        ++paints;
        drawnValue = element.value();
      }
      return false;
    }
    const DisplayElement& element;
    int paints = 0;
    double drawnValue = -1;
  } counter(speed);
  speed.canvasView().installEventFilter(&counter);

  constexpr int Frames = 40;
  constexpr int ListsPerFrame = 10;
  int list = 0;
  for (int frame = 1; frame <= Frames; ++frame) {
    for (int i = 0; i < ListsPerFrame; ++i) {
      ++list;
      source.SetValues({list * 1.0}, {std::to_string(list)});
      screen->TakeValues(source);
      ASSERT_EQ(speed.value(), list);
      QCoreApplication::sendPostedEvents();
      ASSERT_EQ(counter.paints, frame - 1) << "list " << list;
    }
    FramePacer::RunFrameNow();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(counter.paints, frame);
    EXPECT_EQ(counter.drawnValue, list);
  }
  EXPECT_EQ(speed.text(), "400.0");
}

// Frames asked for without pause come no faster than the frame rate: the tenth frame after a
// start comes at least nine frame intervals later, however loaded the machine (a slow one only
// stretches the time). The loop waits for the frames; its deadline only bounds a failure.
TEST_F(FramePacingTest, FramesComeAtMostAtTheFrameRate) {
  DisplayElement& speed = *screen->panes()[0]->elements()[0];
  constexpr int Frames = 10;
  const long long first = FramePacer::frameCount();
  QElapsedTimer elapsed;
  elapsed.start();
  int list = 0;
  while (FramePacer::frameCount() - first < Frames && elapsed.elapsed() < 10'000) {
    ++list;
    source.SetValues({list * 1.0}, {std::to_string(list)});
    screen->TakeValues(source);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  ASSERT_EQ(FramePacer::frameCount() - first, Frames);
  EXPECT_GE(elapsed.elapsed(), (Frames - 1) * 1000 / FramePacer::FramesPerSecond);
  FramePacer::RunFrameNow();
  QCoreApplication::processEvents();
  EXPECT_EQ(speed.value(), list);
}

// What the window shows: the pixels of its backing store, as the last paints left them.
QImage Shown(QWidget& window) {
  QCoreApplication::processEvents();
  return window.screen()->grabWindow(window.winId()).toImage();
}

// A new value repaints only the rows of a value tile's text, and whatever it was, the window then
// shows exactly what a repaint of the whole window shows.
TEST_F(FramePacingTest, AValueRepaintsOnlyItsTextRowsAndLeavesTheWindowAsAWholeRepaintWould) {
  FramePacer::RunFrameNow();
  QCoreApplication::processEvents();
  DisplayElement& speed = *screen->panes()[0]->elements()[0];
  ASSERT_TRUE(speed.painted());

  struct PaintRects : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
      return false;
    }
    std::vector<QRect> rects;
  } painted;
  speed.canvasView().installEventFilter(&painted);

  // Wider and narrower texts, a negative one, and no value at all (the placeholder).
  const std::vector<std::vector<double>> lists = {
      {8.5}, {-88888888.8}, {1}, {std::nan("")}, {12345.6}, {}, {7}};
  for (const std::vector<double>& values : lists) {
    source.SetValues(values, std::vector<std::string>(values.size(), "x"));
    screen->TakeValues(source);
    painted.rects.clear();
    FramePacer::RunFrameNow();
    const QImage afterValue = Shown(*screen);
    ASSERT_EQ(painted.rects.size(), 1u) << speed.text();
    EXPECT_EQ(painted.rects[0].width(), speed.canvasView().width());
    EXPECT_LT(painted.rects[0].height(), speed.canvasView().height()) << speed.text();

    screen->repaint();
    EXPECT_EQ(afterValue, Shown(*screen)) << speed.text();
  }
}

}  // namespace
