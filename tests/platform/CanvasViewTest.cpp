/*
 * Drives a widget that paints through a callback with direct calls and simulated input, then
 * checks what comes out of it: pixels, signals and accessibility events. The paint handler and the
 * description reader capture locals by reference, so a test changes a local and then asks the view
 * to repaint or to announce. What depends on the event loop is polled with WaitUntil, the rest is
 * checked right after the call. The tests at the end turn to Device, which is handed a window,
 * given an orientation code and must be given a null window before the local one is destroyed.
 */
#include <gtest/gtest.h>
#include <QAccessible>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/services/Device.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/TestApplication.h"

namespace {

class CanvasViewTest : public QtTestBase {};

TEST_F(CanvasViewTest, HandsTheHandlerACanvasOfItsPixelSize) {
  CanvasView view;
  view.resize(120, 80);
  int width = 0, height = 0, passes = 0;
  view.SetPaintHandler([&](Canvas& canvas, int w, int h) {
    ++passes;
    width = w;
    height = h;
    EXPECT_EQ(canvas.LocalClipBounds(), Rect::FromLtrb(0, 0, w, h));
    Paint fill;
    fill.SetColor(Colors::Blue);
    // Only the left half is filled: for a width of 120 the edge lies at 60, so the pixel at x = 10
    // shows the fill and the one at x = 100 the background.
    canvas.DrawRect(Rect::FromLtrb(0, 0, w / 2.0f, h), fill);
  });
  view.SetBackgroundColor(SkyColor);
  // The view is not shown: RenderToImage runs the handler itself before it returns, so the
  // captured size and count can be read right after it.
  QImage image = view.RenderToImage();
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 80);
  EXPECT_EQ(image.pixelColor(10, 10), Colors::Blue.ToQColor());
  EXPECT_EQ(image.pixelColor(100, 10), SkyColor.ToQColor());  // untouched: the background
  Artifacts::SavePng(image, "canvas_view");
}

TEST_F(CanvasViewTest, RepaintsOnRequestWhenShown) {
  CanvasView view;
  int passes = 0;
  view.SetPaintHandler([&](Canvas&, int, int) { ++passes; });
  view.resize(50, 50);
  view.show();
  ASSERT_TRUE(WaitUntil([&] { return passes >= 1; }));
  // Showing may paint more than once, so the request is measured against this count and not
  // against a fixed number.
  const int before = passes;
  view.InvalidateSurface();
  EXPECT_TRUE(WaitUntil([&] { return passes > before; }));
}

TEST_F(CanvasViewTest, IsHeardAsAnImageWithItsNameAndWhatItShows) {
  CanvasView view;
  view.setAccessibleName("Level");
  view.SetDescriptionReader([] { return std::string("12.5"); });
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&view);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->role(), QAccessible::Graphic);
  EXPECT_EQ(node->text(QAccessible::Name), "Level");
  EXPECT_EQ(node->text(QAccessible::Description), "12.5");
}

TEST_F(CanvasViewTest, AFocusedViewTellsAChangedDescriptionOnceAndAnUnfocusedOneNever) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* focused = new CanvasView;
  auto* other = new CanvasView;
  focused->setObjectName("focused");
  other->setObjectName("other");
  layout->addWidget(focused);
  layout->addWidget(other);
  std::string shown = "1.0";
  std::string otherShown = "a";
  // The readers return the current locals, so assigning to them changes what a view would say
  // without the view being told. The view learns of it when it is next asked to announce or
  // queried.
  focused->SetDescriptionReader([&] { return shown; });
  other->SetDescriptionReader([&] { return otherShown; });
  window.resize(200, 100);
  window.show();
  window.activateWindow();
  // A widget has the keyboard focus only while its window is the active one, so setFocus has to
  // wait for this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  focused->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(focused->hasFocus());
  // The reader hears the value with the focus and as the view's value.
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
  EXPECT_EQ(node->text(QAccessible::Value), "1.0");

  // Created after the focus has settled, so that told() lists nothing from the setup.
  AccessibleEvents events;
  // Which view told a change, and what a reader then heard as its value.
  const auto told = [&events] {
    std::vector<std::pair<QString, QString>> heard;
    for (const auto& event : events.Of(QAccessible::DescriptionChanged)) {
      heard.emplace_back(event.object, event.value);
    }
    return heard;
  };
  EXPECT_FALSE(focused->AnnounceDescriptionChange());  // heard with the focus already
  // Both texts change, but only the focused view may report it: its call returns true and raises
  // one event, the other's returns false and raises none.
  shown = "2.5";
  otherShown = "b";
  EXPECT_TRUE(focused->AnnounceDescriptionChange());
  EXPECT_FALSE(other->AnnounceDescriptionChange());
  EXPECT_FALSE(focused->AnnounceDescriptionChange());  // told already
  const std::vector<std::pair<QString, QString>> once = {{"focused", "2.5"}};
  EXPECT_EQ(told(), once);
  EXPECT_EQ(node->text(QAccessible::Value), "2.5");

  // The focus moves on: the view that now has it starts from what comes with the focus.
  other->setFocus(Qt::TabFocusReason);
  // This view has lost the focus, so its change from 2.5 to 3.0 stays untold.
  shown = "3.0";
  EXPECT_FALSE(focused->AnnounceDescriptionChange());
  // The text "b" was never announced, yet it is no change: it was heard when this view took the
  // focus. Only the step from "b" to "c" counts.
  EXPECT_FALSE(other->AnnounceDescriptionChange());
  otherShown = "c";
  EXPECT_TRUE(other->AnnounceDescriptionChange());
  const std::vector<std::pair<QString, QString>> twice = {{"focused", "2.5"}, {"other", "c"}};
  EXPECT_EQ(told(), twice);
}

TEST_F(CanvasViewTest, ReportsDoubleTapAndPressAndHold) {
  CanvasView view;
  view.resize(50, 50);
  view.show();
  QSignalSpy taps(&view, &CanvasView::doubleTapped);
  QSignalSpy holds(&view, &CanvasView::secondGesture);
  QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(taps.count(), 1);
  // A hold reports its begin while the button is down and its end at the release.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(WaitUntil([&] { return holds.count() == 1; }));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(holds.count(), 2);
  // A quick click is no hold.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
  // The condition is never true, so this just runs the event loop for 200 ms longer than a hold
  // takes. A hold wrongly started by the click would have shown up by then.
  WaitUntil([] { return false; }, std::chrono::milliseconds(CanvasView::kHoldMilliseconds + 200));
  EXPECT_EQ(holds.count(), 2);
  // Injected gestures raise the same signals without any mouse event. The injected second gesture
  // adds one signal, 2 to 3, where a real hold adds two.
  view.InjectDoubleTap();
  view.InjectSecondGesture();
  EXPECT_EQ(taps.count(), 2);
  EXPECT_EQ(holds.count(), 3);
}

TEST_F(CanvasViewTest, AHoldWhoseReleaseWentElsewhereEndsBeforeTheNextPress) {
  CanvasView view;
  view.resize(50, 50);
  view.show();
  QSignalSpy holds(&view, &CanvasView::secondGesture);
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
  ASSERT_TRUE(WaitUntil([&] { return holds.count() == 1; }));
  // The release never arrives; the next press ends the first hold before anything else.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
  // Checked without waiting: the press itself must end the stale hold. The counts run 1 for the
  // first begin, 2 for its forced end, 3 for the second begin and 4 for its end, so begins and
  // ends stay paired.
  EXPECT_EQ(holds.count(), 2);
  EXPECT_TRUE(WaitUntil([&] { return holds.count() == 3; }));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(holds.count(), 4);
}

TEST_F(CanvasViewTest, DeviceOrientationShapesTheWindow) {
  QWidget window;
  Device& device = Device::Current();
  device.SetWindow(&window);
  // The expected sizes are worked out from the real screen, which may be too small for the full
  // orientation sizes.
  const QSize room = window.screen()->availableGeometry().size();
  device.SetOrientation(4);
  EXPECT_EQ(window.size(), Device::FittedSize(Device::kLandscapeSize, room));
  // Equal minimum and maximum sizes are what keep the user from resizing the window. Code 0 later
  // lifts this without changing the current size.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  device.SetOrientation(1);
  const QSize portrait = Device::FittedSize(Device::kPortraitSize, room);
  EXPECT_EQ(window.size(), portrait);
  device.SetOrientation(0);
  EXPECT_EQ(window.size(), portrait);  // kept, but free to change
  EXPECT_NE(window.minimumSize(), window.maximumSize());
  device.SetOrientation(3);  // unknown values free it
  EXPECT_EQ(device.Orientation(), 0);
  EXPECT_EQ(Device::RuntimePlatform(), DesktopPlatformName);
  device.SetWindow(nullptr);
}

TEST_F(CanvasViewTest, AnOrientationTooLargeForTheScreenShrinksKeepingItsProportions) {
  // The smaller of the two ratios scales both sides. Portrait 800x1280 in a height of 770 gives
  // 800 * 770 / 1280 = 481.25, so 481; landscape in a width of 1000 gives 800 * 1000 / 1280 = 625.
  // A side does not drop below 1, and an empty room leaves the size unscaled.
  const struct {
    QSize orientation;
    QSize room;
    QSize fitted;
  } cases[] = {
      {Device::kPortraitSize, {1280, 800}, {500, 800}},
      {Device::kPortraitSize, {1280, 770}, {481, 770}},
      {Device::kLandscapeSize, {1280, 770}, {1232, 770}},
      {Device::kLandscapeSize, {1000, 2000}, {1000, 625}},
      {Device::kLandscapeSize, {1280, 800}, {1280, 800}},
      {Device::kPortraitSize, {1920, 1400}, {800, 1280}},  // fits: kept as it is
      {Device::kPortraitSize, {1280, 1}, {1, 1}},
      {Device::kPortraitSize, {0, 0}, {800, 1280}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Device::FittedSize(c.orientation, c.room), c.fitted)
        << c.orientation.width() << "x" << c.orientation.height() << " in " << c.room.width() << "x"
        << c.room.height();
  }
}

TEST_F(CanvasViewTest, APortraitWindowLiesWithinTheScreensAvailableArea) {
  QWidget window;
  const QRect available = window.screen()->availableGeometry();
  // The window starts 200 pixels below the top, so one as tall as the available area fits only if
  // it is moved as well as resized.
  window.move(available.topLeft() + QPoint(300, 200));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Device& device = Device::Current();
  device.SetWindow(&window);
  device.SetOrientation(1);
  ProcessEvents();
  EXPECT_TRUE(available.contains(window.frameGeometry())) << available.height();
  // It is the frame, title bar included, that fills the height; the content alone is lower where
  // the window has a title bar.
  EXPECT_EQ(window.frameGeometry().height(), available.height());
  // The proportion is 0.625; the tolerance takes up the rounding to whole pixels.
  EXPECT_NEAR(double(window.width()) / window.height(), 800.0 / 1280, 0.01);
  device.SetOrientation(0);
  device.SetWindow(nullptr);
}

}  // namespace
