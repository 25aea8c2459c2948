/*
 * Tries out the test kit on small widget trees and services built inside each test, so no state
 * passes from one test to the next. Buttons are clicked by object name, controls are checked for
 * usable accessible names, and posted work, timers and dialogs run only when the test drives them.
 * The last test renders a page to an image file and reads pixels back, so it covers layout,
 * painting and saving in one pass.
 */
#include <chrono>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls/Frame.h"
#include "platform/controls/Picker.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"

using namespace std::chrono_literals;

namespace {

class TestKitTest : public QtTestBase {};

TEST_F(TestKitTest, ClicksEnabledButtonsByObjectNameBelowARoot) {
  QWidget root;
  auto* layout = new QHBoxLayout(&root);
  auto* save = new QPushButton("Save");
  save->setObjectName("saveButton");
  auto* disabled = new QPushButton("Off");
  disabled->setObjectName("offButton");
  disabled->setEnabled(false);
  layout->addWidget(save);
  layout->addWidget(disabled);
  // Counts clicks on the save button alone. Of the five attempts two should land, one through the
  // parent and one with the button as its own root, so a final 2 also shows that the lookup by
  // text clicked nothing.
  int saved = 0;
  QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
  EXPECT_TRUE(UiActions::ClickButton(root, "saveButton"));
  EXPECT_TRUE(UiActions::ClickButton(*save, "saveButton"));  // the root itself
  EXPECT_FALSE(UiActions::ClickButton(root, "Save"));        // a text is no name
  EXPECT_FALSE(UiActions::ClickButton(root, "offButton"));
  EXPECT_FALSE(UiActions::ClickButton(root, "missingButton"));
  EXPECT_EQ(saved, 2);
}

TEST_F(TestKitTest, TheNamingCheckFindsControlsThatAScreenReaderCannotName) {
  const struct {
    const char* what;
    // Gets the row so that a case can add siblings to it, as the buddy label does. The control
    // itself comes back without a parent and is owned by the row once the loop adds it to the
    // layout.
    std::function<QWidget*(QWidget& row)> make;
    // True when the check should report nothing, which includes a control that needs no name.
    bool named;
  } cases[] = {
      {"a picker named by its label",
       [](QWidget&) {
         auto* picker = new Picker;
         picker->setAccessibleName("Layout");
         picker->SetItems({"Grid"});
         picker->SetSelectedIndex(0);
         return picker;
       },
       true},
      {"a picker named by its value",
       [](QWidget&) {
         auto* picker = new Picker;
         // The name only repeats the selected item, so it says what is chosen but not what the
         // choice is about. The entry holding "12" below fails for the same reason.
         picker->setAccessibleName("Grid");
         picker->SetItems({"Grid"});
         picker->SetSelectedIndex(0);
         return picker;
       },
       false},
      {"a picker named by a buddy label",
       [](QWidget& row) {
         auto* label = new QLabel("Kind", &row);
         auto* picker = new Picker;
         label->setBuddy(picker);
         return picker;
       },
       true},
      {"an entry named by its text",
       [](QWidget&) {
         auto* entry = new QLineEdit("12");
         entry->setAccessibleName("12");
         return entry;
       },
       false},
      {"a slider without a name", [](QWidget&) { return new Slider; }, false},
      {"a named slider",
       [](QWidget&) {
         auto* slider = new Slider;
         slider->setAccessibleName("Red");
         return slider;
       },
       true},
      {"a swatch without a name",
       [](QWidget&) {
         auto* swatch = new Frame;
         // The empty handler matters: a connection to the tap signal is all that separates this
         // frame from the last case, which passes without a name.
         QObject::connect(swatch, &Frame::tapped, [] {});
         return swatch;
       },
       false},
      {"a named swatch without a colour",
       [](QWidget&) {
         auto* swatch = new Frame;
         swatch->setAccessibleName("Background");
         QObject::connect(swatch, &Frame::tapped, [] {});
         return swatch;
       },
       false},
      {"a named swatch with its colour",
       [](QWidget&) {
         auto* swatch = new Frame;
         swatch->setAccessibleName("Background");
         // The colour is the only difference from the case before, which has the same name and is
         // still reported.
         swatch->SetBackgroundColor(Colors::Black);
         QObject::connect(swatch, &Frame::tapped, [] {});
         return swatch;
       },
       true},
      {"a picker heard only by its item",
       [](QWidget&) {
         auto* picker = new Picker;
         picker->SetItems({"Grid"});
         picker->SetSelectedIndex(0);
         return picker;
       },
       false},
      {"a frame that takes no taps", [](QWidget&) { return new Frame; }, true},
  };
  for (const auto& c : cases) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    QWidget* control = c.make(row);
    control->setObjectName("control");
    layout->addWidget(control);
    EXPECT_EQ(ControlNames::Unnamed(row).empty(), c.named) << c.what;
  }
}

TEST_F(TestKitTest, TestPlatformWiresManualServices) {
  TestPlatform platform;
  PlatformServices services = platform.Services();
  // Shared by all three callbacks: the posted task makes it 1, the timer ticks make it 2 and 3,
  // and the dialog's answer makes it 4. The tick that reaches 3 returns false and ends the timer,
  // so one second yields two ticks although ten intervals of 100 ms fit in it.
  int ran = 0;
  services.dispatch->Post([&] { ++ran; });
  auto timer = services.timer->Start(100ms, [&] { return ++ran < 3; });
  services.dialogs->ShowAlert("t", "m", "OK", [&] { ++ran; });
  EXPECT_EQ(platform.dispatch.RunPending(), 1);
  EXPECT_EQ(UiActions::AdvanceTimers(platform.timer, 1s), 2);
  EXPECT_TRUE(UiActions::AnswerDialog(platform.dialogs, "OK"));
  EXPECT_EQ(ran, 4);
}

TEST_F(TestKitTest, RendersAPageWithCanvasToPng) {
  Page page;
  auto* layout = new QHBoxLayout(&page);
  layout->addWidget(new QLabel("Speed"));
  auto* view = new CanvasView;
  view->SetBackgroundColor(SkyColor);
  view->SetPaintHandler([](Canvas& canvas, int w, int h) {
    Paint paint;
    paint.SetColor(AlertColor);
    canvas.DrawCircle(w / 2.0f, h / 2.0f, 20, paint);
  });
  layout->addWidget(view, 1);
  const std::string path = Artifacts::RenderToPng(page, "testkit_page", QSize(320, 120));
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  QImage image(QString::fromStdString(path));
  ASSERT_EQ(image.size(), QSize(320, 120));
  // Read after rendering, when the layout has placed the view. The geometry is relative to the
  // page, and the image has the page's size, so these are image coordinates too.
  const QPoint centre = view->geometry().center();
  EXPECT_EQ(image.pixelColor(centre), AlertColor.ToQColor());
  // Two pixels inside the corner, clear of the circle of radius 20 around the centre, so the
  // background shows.
  EXPECT_EQ(image.pixelColor(view->geometry().topRight() + QPoint(-2, 2)), SkyColor.ToQColor());
}

}  // namespace
