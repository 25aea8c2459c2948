#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>

#include "DisplayTestKit.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/ProportionalLayout.h"
#include "platform/Color.h"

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

TEST(ScreenVisibilityTest, HiddenScreensStoreValuesWithoutRedrawing) {
  FakeScreenHost host(ColouredScreens());
  ListSource& source = host.AddSource(0);
  std::unique_ptr<PaneContainer> screen = host.BuildScreen(0);
  EXPECT_TRUE(screen->IsShown());
  Render(*screen, QSize(400, 240));
  screen->hide();
  EXPECT_FALSE(screen->IsShown());
  screen->ReleaseCanvases();
  source.SetLists({"speed"}, {7}, {"7"});
  screen->BindSource(source);
  screen->TakeValues(source);
  DisplayElement& first = *screen->panes()[0]->elements()[0];
  EXPECT_EQ(first.value(), 7);
  EXPECT_FALSE(first.painted());
}

}  // namespace
