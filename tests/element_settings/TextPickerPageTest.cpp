// The text picker over real widgets: its start text, suggestions, Save and Cancel.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "display/DisplayTexts.h"
#include "element_settings/TextPickerPage.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"

namespace {

// Each test opens the picker modally above base_, so base_ being the top page again is how a test
// sees that the picker has closed.
class TextPickerPageTest : public QtTestBase {
 protected:
  // Puts base_ on the stack first and then lets the page open itself above it; the page is found
  // again as the top page. A second call replaces target_ and destroys the line edit an earlier
  // page was opened for.
  TextPickerPage& Open(const std::string& start, const std::vector<std::string>* suggestions) {
    target_ = std::make_unique<QLineEdit>(QString::fromStdString(start));
    platform_.navigation.PushModal(base_);
    TextPickerPage::Open(*target_, suggestions, platform_.Services());
    return *qobject_cast<TextPickerPage*>(platform_.navigation.TopPage());
  }
  std::string Target() const { return target_->text().toStdString(); }

  TestPlatform platform_;
  Page base_;
  std::unique_ptr<QLineEdit> target_;
  // The empty third entry counts as a row of the list, although picking it changes nothing.
  const std::vector<std::string> names_ = {"Roll", "Pitch", ""};
};

TEST_F(TextPickerPageTest, StartsWithTheTargetTextAndItsOwnCopyOfTheSuggestions) {
  TextPickerPage& page = Open("Heading", &names_);
  EXPECT_EQ(page.Text(), "Heading");
  EXPECT_EQ(page.Suggestions(), names_);
  EXPECT_EQ(page.suggestionList().RowCount(), 3);
}

TEST_F(TextPickerPageTest, PickedSuggestionIsSavedIntoTheTarget) {
  TextPickerPage& page = Open("Heading", &names_);
  EXPECT_EQ(ControlNames::Unnamed(page), std::vector<std::string>{});
  // Rows count from 0, so row 1 is "Pitch".
  page.suggestionList().TapRow(1);
  EXPECT_EQ(page.Text(), "Pitch");
  // The empty suggestion leaves the text alone.
  page.suggestionList().TapRow(2);
  EXPECT_EQ(page.Text(), "Pitch");
  // The target is read only after the Save item was really found and clicked; otherwise the checks
  // below would say nothing about saving.
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  EXPECT_EQ(Target(), "Pitch");
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(TextPickerPageTest, ArrowKeysThroughTheChannelsAreHeardAsEachChannel) {
  TextPickerPage& page = Open("Heading", &names_);
  QWidget* window = platform_.navigation.Window();
  window->show();
  window->activateWindow();
  // Qt gives the keyboard focus only to a widget in the active window, so the test waits here
  // before it moves the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  page.suggestionList().setFocus(Qt::TabFocusReason);
  ProcessEvents();
  // The recorder starts after the list has taken the focus and the pending events have run, so it
  // holds just what the keys cause.
  AccessibleEvents events;
  std::vector<std::string> heard;
  // "Heading" matches no row, so the first Down lands on "Roll", the second on "Pitch", and Up
  // goes back to "Roll".
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
    // The key goes to the window, not to the list, so it takes the way of a real key press through
    // the focused widget.
    QTest::keyClick(window->windowHandle(), key);
    for (const auto& event : events.Of(QAccessible::Focus))
      heard.push_back(event.name.toStdString());
    // Without this, the events of one key would be collected again after the next key.
    events.Clear();
    EXPECT_EQ(ScreenReader::Hear(page.suggestionList()).value.toStdString(), heard.back());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Roll", "Pitch", "Roll"}));
}

TEST_F(TextPickerPageTest, TheTargetsRowIsCurrentAndHeardAsTheListTakesTheFocus) {
  TextPickerPage& page = Open("Pitch", &names_);
  // "Pitch" is names_[1], so its row is selected on opening, and that selection leaves the text as
  // it was.
  EXPECT_EQ(page.suggestionList().SelectedIndex(), 1);
  EXPECT_EQ(page.Text(), "Pitch");
  QWidget* window = platform_.navigation.Window();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // Here the recorder starts before the focus moves, because the event of that move is the one
  // under test.
  AccessibleEvents events;
  page.suggestionList().setFocus(Qt::TabFocusReason);
  // Other focus events may come before the row's own, so only the latest one counts. The check for
  // an empty list comes first because back() needs an element.
  ASSERT_TRUE(WaitUntil([&] {
    return !events.Of(QAccessible::Focus).empty() &&
           events.Of(QAccessible::Focus).back().name == "Pitch";
  }));
  EXPECT_EQ(ScreenReader::Hear(page.suggestionList()).value.toStdString(), "Pitch");
}

TEST_F(TextPickerPageTest, CancelAfterPickingLeavesTheTarget) {
  TextPickerPage& page = Open("Heading", &names_);
  // A pick changes the text of the page alone; the target is written on Save, so there is nothing
  // to restore on Cancel.
  page.suggestionList().TapRow(0);
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, CancelItemObjectName));
  EXPECT_EQ(Target(), "Heading");
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(TextPickerPageTest, UnchangedSaveRaisesNoTextChangeAndAnEmptyTextIsWritten) {
  TextPickerPage& page = Open("Heading", &names_);
  QSignalSpy changed(target_.get(), &QLineEdit::textChanged);
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  EXPECT_EQ(changed.count(), 0);

  // This destroys the line edit the spy listens to, so its count is checked before this line.
  TextPickerPage& again = Open("Heading", &names_);
  // An empty text is a value like others: it must replace "Heading" and not be taken for no entry.
  UiActions::TypeText(again.textEntry(), "");
  ASSERT_TRUE(UiActions::ClickToolbarItem(again, SaveItemObjectName));
  EXPECT_EQ(Target(), "");
}

TEST_F(TextPickerPageTest, WithoutSuggestionsATypedTextIsSaved) {
  TextPickerPage& page = Open("", nullptr);
  EXPECT_EQ(page.suggestionList().RowCount(), 0);
  UiActions::TypeText(page.textEntry(), "Depth");
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  EXPECT_EQ(Target(), "Depth");
}

TEST_F(TextPickerPageTest, SaveAfterTheTargetWentOnlyCloses) {
  TextPickerPage& page = Open("Heading", &names_);
  target_.reset();
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SaveItemObjectName));
  // The click has already closed the page, so this second save must not take base_ off the stack
  // too.
  page.OnSaveClicked();
  EXPECT_EQ(platform_.navigation.TopPage(), &base_);
}

TEST_F(TextPickerPageTest, EscapeCancelsAndReturnInTheEntryOrTheListSaves) {
  struct Case {
    bool inList;
    std::vector<Qt::Key> keys;
    std::string target;
  };
  // "Depth" is typed first in each case. Escape drops it, Return in the entry saves it, and two
  // Downs to row 1 replace it with "Pitch" before Return. One Down picks "Roll", which Escape
  // drops again.
  const Case cases[] = {
      {false, {Qt::Key_Escape}, "Heading"},
      {false, {Qt::Key_Return}, "Depth"},
      {true, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "Pitch"},
      {true, {Qt::Key_Down, Qt::Key_Escape}, "Heading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + (c.inList ? " in the list" : " in the entry"));
    TextPickerPage& page = Open("Heading", &names_);
    UiActions::TypeText(page.textEntry(), "Depth");
    // The cast gives both branches of the conditional the common type QWidget.
    QWidget& control = c.inList ? static_cast<QWidget&>(page.suggestionList()) : page.textEntry();
    for (Qt::Key key : c.keys) UiActions::PressKey(control, key);
    EXPECT_EQ(Target(), c.target);
    EXPECT_EQ(platform_.navigation.TopPage(), &base_);
    // Open pushes base_ anew in each round, so it is popped here to start the next round from the
    // same stack.
    platform_.navigation.PopModal(base_);
  }
}

}  // namespace
