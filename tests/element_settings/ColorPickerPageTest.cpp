// The colour picker over real widgets: its levels, its step buttons, Save and Cancel.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/DisplayTexts.h"
#include "element_settings/ColorChannelControl.h"
#include "element_settings/ColorPickerPage.h"
#include "element_settings/ElementSettingsMessages.h"
#include "element_settings/ElementSettingsTexts.h"
#include "platform/controls/Frame.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/NamedColors.h"
#include "platform/services/MessageHub.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"

namespace {

// Holds what a picker needs around it: services, a page beneath it, and the frame whose colour it
// edits. Each chosen colour is recorded, so tests can check how often a message was sent as well
// as its content.
class ColorPickerPageTest : public QtTestBase {
 protected:
  ColorPickerPageTest() {
    chosen_ = platform_.hub.Subscribe(
        ColorChosenMessage,
        [this](ColorPickerPage&, const Color& color) { messages_.push_back(color); });
  }
  // A picker for a frame of this colour, pushed over a base page as an opener pushes it.
  ColorPickerPage& Open(const Color& start) {
    // The page is given a reference to this frame, while the test keeps ownership and may destroy
    // it with the page still open. A second Open replaces the frame, so the earlier picker should
    // be closed by then.
    target_ = std::make_unique<Frame>();
    target_->SetBackgroundColor(start);
    platform_.navigation.PushModal(base_);
    // The levels start from the target's background and not from the red passed here: a black
    // target shows 0 in all three rows.
    auto page = std::make_unique<ColorPickerPage>(*target_, Colors::Red, platform_.Services());
    // Taken before the move, since page is null afterwards. The reference holds only until the
    // page is popped.
    ColorPickerPage& opened = *page;
    platform_.navigation.PushModal(std::move(page));
    return opened;
  }
  static std::string Label(const ColorChannelControl& row) {
    return row.levelLabel().text().toStdString();
  }

  TestPlatform platform_;
  Page base_;
  std::unique_ptr<Frame> target_;
  std::vector<Color> messages_;
  // Declared after messages_, so the subscription is destroyed before the list its callback writes
  // to.
  Subscription chosen_;
};

TEST_F(ColorPickerPageTest, StepsGoToTheAdjacentMultipleOf32WithinTheRange) {
  struct Case {
    double from;
    double down;
    double up;
  };
  // A step goes to the next multiple of 32 strictly beyond the level, held within 0 and 255: 100
  // goes to 96 or 128. 224.0000000001 steps down to 192 and not to 224, so tiny rounding noise, as
  // from a level kept as a fraction of 255, does not cost a click.
  const std::vector<Case> cases = {
      {0, 0, 32},      {31, 0, 32},     {32, 0, 64},       {100, 96, 128},
      {224, 192, 255}, {255, 224, 255}, {254.9, 224, 255}, {224.0000000001, 192, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorChannelControl::StepDown(c.from), c.down) << c.from;
    EXPECT_EQ(ColorChannelControl::StepUp(c.from), c.up) << c.from;
  }
}

TEST_F(ColorPickerPageTest, StartsFromTheTargetAndStepsWithTheButtons) {
  ColorPickerPage& page = Open(Colors::White);
  EXPECT_EQ(Label(page.redControl()), "255");
  UiActions::ClickButton(page.redControl().stepDownButton());
  EXPECT_EQ(Label(page.redControl()), "224");
  // The control holds its level as a fraction of 1, while the label shows it on the scale of 255.
  EXPECT_DOUBLE_EQ(page.redControl().Level(), 224.0 / 255);
  UiActions::ClickButton(page.redControl().stepDownButton());
  EXPECT_EQ(Label(page.redControl()), "192");
  // From 192 the two steps lead to 224 and then to 255, where the range cuts off the multiple 256.
  UiActions::ClickButton(page.redControl().stepUpButton());
  UiActions::ClickButton(page.redControl().stepUpButton());
  EXPECT_EQ(Label(page.redControl()), "255");
  EXPECT_EQ(page.preview().BackgroundColor(), Color(1, 1, 1));
}

TEST_F(ColorPickerPageTest, LevelLabelsShowZeroFromTheStart) {
  ColorPickerPage& page = Open(Colors::Black);
  for (const ColorChannelControl* row :
       {&page.redControl(), &page.greenControl(), &page.blueControl()}) {
    // No level is changed before this check, so the labels have to be filled on opening and not
    // only by a change.
    EXPECT_EQ(Label(*row), "0");
  }
  EXPECT_EQ(page.preview().BackgroundColor(), Color(0, 0, 0));
}

TEST_F(ColorPickerPageTest, RowsTakeTheColourOfTheirChannel) {
  EXPECT_EQ(ColorChannelControl::RowColor(RedChannelText), RedChannelColor);
  EXPECT_EQ(ColorChannelControl::RowColor(GreenChannelText), GreenColor);
  EXPECT_EQ(ColorChannelControl::RowColor(BlueChannelText), BlueColor);
  // An unknown channel text falls back to blue.
  EXPECT_EQ(ColorChannelControl::RowColor("other"), BlueColor);
}

TEST_F(ColorPickerPageTest, ScreenReadersHearEachLevelControlByItsChannelsName) {
  ColorPickerPage& page = Open(Colors::White);
  const struct {
    const ColorChannelControl* row;
    std::string name;
  } cases[] = {
      {&page.redControl(), "Red"}, {&page.greenControl(), "Green"}, {&page.blueControl(), "Blue"}};
  const auto heard = [](QWidget* control) {
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).toStdString();
  };
  for (const auto& c : cases) {
    // The name is looked up on the slider's inner track, the widget that also takes the keys in
    // the tests below.
    EXPECT_EQ(heard(c.row->slider().Track()), c.name);
    // The level as the row shows it, 0 to 255.
    EXPECT_EQ(ScreenReader::Hear(c.row->slider()).value.toStdString(), "255");
    EXPECT_EQ(c.row->levelLabel().text().toStdString(), "255");
    EXPECT_EQ(heard(&c.row->stepDownButton()), c.name + StepDownAccessibleName);
    EXPECT_EQ(heard(&c.row->stepUpButton()), c.name + StepUpAccessibleName);
  }
}

TEST_F(ColorPickerPageTest, EveryChangeOfALevelIsToldAsTheRowShowsIt) {
  ColorPickerPage& page = Open(Color(100 / 255.0, 0, 0));
  ColorChannelControl& red = page.redControl();
  // The cases run in order on one page, each from the level the last one left: 100 up to 128, then
  // down to 96. Halves are shown rounded up, so 127.5 reads 128 and 126.5 reads 127.
  const struct {
    const char* shown;
    std::function<void()> change;
  } cases[] = {
      {"128", [&] { UiActions::ClickButton(red.stepUpButton()); }},
      {"96", [&] { UiActions::ClickButton(red.stepDownButton()); }},
      {"128", [&] { UiActions::SetValue(red.slider(), 0.5); }},  // 127.5
      {"127", [&] { UiActions::SetValue(red.slider(), 126.5 / 255); }},
  };
  AccessibleEvents events;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // Without this, the descriptions told in earlier cases would be counted again.
    events.Clear();
    c.change();
    EXPECT_EQ(Label(red), c.shown);
    EXPECT_EQ(ScreenReader::Hear(red.slider()).value.toStdString(), c.shown);
    // A step button keeps the focus as it changes the level: its description says the level.
    for (QPushButton* button : {&red.stepDownButton(), &red.stepUpButton()}) {
      EXPECT_EQ(ScreenReader::Hear(*button).value.toStdString(), c.shown);
      std::vector<std::string> told;
      for (const auto& event : events.Of(QAccessible::DescriptionChanged)) {
        if (event.object == button->objectName()) told.push_back(event.value.toStdString());
      }
      // Each button tells the new level exactly once, including the button that was not clicked
      // and when the slider made the change.
      EXPECT_EQ(told, std::vector<std::string>{c.shown});
    }
  }
}

TEST_F(ColorPickerPageTest, SaveGivesTheTargetTheOpaqueMixAndSendsItOnce) {
  // The start colour is half transparent and the saved one is expected with alpha 1: the picker
  // mixes only red, green and blue.
  ColorPickerPage& page = Open(Color(0.5, 0.25, 1, 0.5));
  EXPECT_EQ(ControlNames::Unnamed(page), std::vector<std::string>{});
  UiActions::SetValue(page.greenControl().slider(), 0.75);
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  // A second tap before the pop is done acts no more.
  page.OnSaveClicked();
  const Color expected(0.5, 0.75, 1, 1);
  EXPECT_EQ(target_->BackgroundColor(), expected);
  // One entry proves that the second save sent nothing more.
  EXPECT_EQ(messages_, std::vector<Color>{expected});
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(ColorPickerPageTest, CancelKeepsTheTargetAndSendsNothing) {
  const Color start(0.5, 0.25, 1, 0.5);
  ColorPickerPage& page = Open(start);
  // A real change comes first, so the unchanged target shows that levels do not reach it before
  // Save. Its alpha of 0.5 must survive too.
  UiActions::SetValue(page.redControl().slider(), 0);
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, CancelItemObjectName));
  EXPECT_EQ(target_->BackgroundColor(), start);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(ColorPickerPageTest, SaveAfterTheTargetWentOnlyCloses) {
  ColorPickerPage& page = Open(Colors::White);
  // The frame goes while the picker still refers to it. Save must notice this, send no message and
  // still close the page.
  target_.reset();
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(ColorPickerPageTest, TheLevelsKeysMoveByOneAndByTheStepAndEscapeAndReturnClose) {
  struct Case {
    Qt::Key key;
    std::string level;
  };
  // From 100 the arrows move by 1. The page keys add or take a full 32, giving 132 and 68, unlike
  // the step buttons, which would stop at the multiples 128 and 96.
  const Case cases[] = {{Qt::Key_Right, "101"}, {Qt::Key_Up, "101"},     {Qt::Key_Left, "99"},
                        {Qt::Key_Down, "99"},   {Qt::Key_PageUp, "132"}, {Qt::Key_PageDown, "68"}};
  const Color start(100 / 255.0, 0, 0);
  ColorPickerPage& page = Open(start);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Puts the level back to 100, so each key is measured from the same start.
    UiActions::SetValue(page.redControl().slider(), 100 / 255.0);
    UiActions::PressKey(*page.redControl().slider().Track(), c.key);
    EXPECT_EQ(Label(page.redControl()), c.level);
  }
  // Escape acts as Cancel: the page closes and the target keeps its colour.
  UiActions::PressKey(*page.redControl().slider().Track(), Qt::Key_Escape);
  EXPECT_EQ(target_->BackgroundColor(), start);
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);

  // The first picker has been popped, so a new one is opened over a new frame, and page must not
  // be used from here on.
  ColorPickerPage& again = Open(start);
  UiActions::PressKey(*again.greenControl().slider().Track(), Qt::Key_PageUp);
  UiActions::PressKey(*again.greenControl().slider().Track(), Qt::Key_Return);
  // Return acts as Save: green went from 0 to 32 by one page key, while red kept its 100.
  EXPECT_EQ(target_->BackgroundColor(), Color(100 / 255.0, 32 / 255.0, 0));
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

}  // namespace
