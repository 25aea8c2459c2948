/*
 * Tests two implementations of the same questions to the user: a scripted queue that a test
 * answers by call, and real Qt dialogs over a window. In both, requests wait in order, and an
 * answer runs the handler passed with its request before the next one is dealt with. The scripted
 * queue runs the handler within the answering call, so its results are checked at once. The Qt
 * dialogs appear and report through the event loop, so those tests wait for a dialog, press a
 * button found by index, and wait again for the handler's entry in a log.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/navigation/Page.h"
#include "platform/navigation/QtDialogs.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScriptedDialogs.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

using Kind = DialogRequest::Kind;

TEST(ScriptedDialogsTest, QueuesInOrderAndShowsWhatWasAsked) {
  ScriptedDialogs dialogs;
  dialogs.ShowAlert("T1", "M1", "OK");
  dialogs.ShowConfirmation("T2", "M2", "Yes", "No", [](bool) {});
  dialogs.ShowActionSheet("T3", "Cancel", "", {"a", "b"}, [](const std::string&) {});
  ASSERT_EQ(dialogs.PendingCount(), 3);
  const auto& p = dialogs.pending();
  EXPECT_EQ(p[0].kind, Kind::Alert);
  EXPECT_EQ(p[0].title, "T1");
  EXPECT_EQ(p[0].message, "M1");
  EXPECT_EQ(p[0].buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(p[1].kind, Kind::Confirmation);
  EXPECT_EQ(p[1].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(p[2].kind, Kind::ActionSheet);
  // The choices come first and the cancel text last. The empty text passed between them adds no
  // button.
  EXPECT_EQ(p[2].buttons, (std::vector<std::string>{"a", "b", "Cancel"}));
  EXPECT_EQ(p[2].cancel, "Cancel");
}

TEST(ScriptedDialogsTest, AnswersRunTheHandlersOldestFirst) {
  ScriptedDialogs dialogs;
  std::vector<std::string> log;
  dialogs.ShowAlert("", "m", "OK", [&] { log.push_back("alert"); });
  dialogs.ShowConfirmation("", "m", "Yes", "No",
                           [&](bool yes) { log.push_back(yes ? "yes" : "no"); });
  dialogs.ShowConfirmation("", "m", "Yes", "No",
                           [&](bool yes) { log.push_back(yes ? "yes" : "no"); });
  dialogs.ShowActionSheet("", "Cancel", "Delete", {"a", "b"},
                          [&](const std::string& s) { log.push_back(s); });
  dialogs.ShowActionSheet("", "Cancel", "", {"a"}, [&](const std::string& s) { log.push_back(s); });
  // A refused answer leaves the alert in front and runs nothing, so the next line can still answer
  // it.
  EXPECT_FALSE(dialogs.Answer("Yes"));  // not a button of the alert in front
  EXPECT_TRUE(dialogs.Answer("OK"));
  EXPECT_TRUE(dialogs.Answer("No"));
  // For a confirmation, accepting means yes.
  EXPECT_TRUE(dialogs.Accept());
  EXPECT_TRUE(dialogs.Answer("Delete"));
  EXPECT_TRUE(dialogs.Accept());  // an action sheet's accept is its cancel
  // The queue is empty by now, which is reported as false.
  EXPECT_FALSE(dialogs.Accept());
  EXPECT_EQ(log, (std::vector<std::string>{"alert", "no", "yes", "Delete", "Cancel"}));
}

TEST(ScriptedDialogsTest, ConfirmationWithEqualTextsIsToldApartByPosition) {
  ScriptedDialogs dialogs;
  int result = -1;
  dialogs.ShowConfirmation("", "", "Same", "Same", [&](bool yes) { result = yes ? 1 : 0; });
  // Index 1 is the second button, the "No" one, whatever its text. The handler turns that into 0;
  // a result still at -1 would mean that it never ran.
  EXPECT_TRUE(dialogs.AnswerIndex(1));
  EXPECT_EQ(result, 0);
}

TEST(ScriptedDialogsTest, ChoiceSheetAnswersWithThePositionAndCancelWithMinusOne) {
  ScriptedDialogs dialogs;
  std::vector<int> log;
  // Three equal sheets, since each takes one answer: two choices by position and one cancel.
  for (int i = 0; i < 3; ++i) {
    dialogs.ShowChoiceSheet("Pick", "Cancel", {"Cancel", "Same", "Same"},
                            [&](int chosen) { log.push_back(chosen); });
  }
  // The choice "Cancel" at position 0 and the real cancel at position 3 look the same. Only the
  // position separates them: the first answers 0, the second -1.
  EXPECT_EQ(dialogs.Front().buttons,
            (std::vector<std::string>{"Cancel", "Same", "Same", "Cancel"}));
  EXPECT_TRUE(dialogs.AnswerIndex(0));
  EXPECT_TRUE(dialogs.AnswerIndex(2));
  EXPECT_TRUE(dialogs.Accept());
  EXPECT_EQ(log, (std::vector<int>{0, 2, -1}));
}

TEST(ScriptedDialogsTest, HandlerMayAskAgain) {
  ScriptedDialogs dialogs;
  int second = 0;
  // The answered request has to leave the queue before its handler runs. The count of 1 afterwards
  // is then the second alert alone, and accepting again reaches that one.
  dialogs.ShowAlert("", "first", "OK",
                    [&] { dialogs.ShowAlert("", "second", "OK", [&] { ++second; }); });
  ASSERT_TRUE(dialogs.Accept());
  ASSERT_EQ(dialogs.PendingCount(), 1);
  EXPECT_EQ(dialogs.Front().message, "second");
  ASSERT_TRUE(dialogs.Accept());
  EXPECT_EQ(second, 1);
}

class QtDialogsTest : public QtTestBase {};

// The shown dialog's button at the index of DialogRequest::buttons.
QAbstractButton* ButtonOf(QWidget* dialog, int index) {
  // Null goes back to the caller, whose own assertion then reports it. Buttons are found by object
  // name because their texts can be equal or shortened.
  if (!dialog) return nullptr;
  return dialog->findChild<QAbstractButton*>(QString::fromStdString(DialogButtonObjectName(index)));
}

TEST_F(QtDialogsTest, WaitsForTheWindowThenShowsOneAtATimeInOrder) {
  QWidget window;
  // The window comes from a callback, and requests stay queued until that window is on screen.
  QtDialogs dialogs([&] { return &window; });
  std::vector<std::string> log;
  dialogs.ShowAlert("Title", "first", "OK", [&] { log.push_back("first"); });
  dialogs.ShowConfirmation("Title", "second", "Yes", "No",
                           [&](bool yes) { log.push_back(yes ? "yes" : "no"); });
  dialogs.ShowActionSheet("Pick", "Cancel", "", {"one", "two"},
                          [&](const std::string& s) { log.push_back(s); });
  // Gives the queue its chance to show something too early, which the next line rules out.
  ProcessEvents();
  EXPECT_EQ(dialogs.CurrentDialog(), nullptr);  // no window on screen yet
  window.resize(400, 300);
  window.show();
  // Each answer: the button at the index, which shows the caller's text.
  const struct {
    int index;
    const char* text;
  } answers[] = {{0, "OK"}, {1, "No"}, {1, "two"}};
  QWidget* previous = nullptr;
  for (const auto& answer : answers) {
    // Right after a click the answered dialog may still be the current one, so the wait is for a
    // dialog other than the previous one.
    ASSERT_TRUE(WaitUntil([&] {
      return dialogs.CurrentDialog() != nullptr && dialogs.CurrentDialog() != previous;
    })) << answer.text;
    previous = dialogs.CurrentDialog();
    EXPECT_EQ(ControlNames::Unnamed(*previous), std::vector<std::string>{}) << answer.text;
    QAbstractButton* button = ButtonOf(previous, answer.index);
    ASSERT_NE(button, nullptr) << answer.text;
    EXPECT_EQ(button->text().toStdString(), answer.text);
    button->click();
  }
  EXPECT_TRUE(WaitUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "no", "two"}));
  EXPECT_EQ(dialogs.PendingCount(), 0);
}

TEST_F(QtDialogsTest, EscapeGivesTheNoOrCancelAnswer) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  QtDialogs dialogs([&] { return &window; });
  std::vector<std::string> log;
  dialogs.ShowConfirmation("Title", "Sure?", "Yes", "No",
                           [&](bool yes) { log.push_back(yes ? "yes" : "no"); });
  dialogs.ShowActionSheet("Pick", "Cancel", "", {"one", "two"},
                          [&](const std::string& s) { log.push_back(s); });
  dialogs.ShowAlert("Title", "Done", "OK", [&] { log.push_back("ok"); });
  // The counter is also the size the log must have once this round's handler has run.
  for (std::size_t answered = 1; answered <= 3; ++answered) {
    ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; }));
    QWidget* dialog = dialogs.CurrentDialog();
    // The key press is sent to the dialog's own window, so it waits until that window is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return log.size() == answered; })) << answered;
  }
  // An alert has no cancel button; Escape still runs its handler, as OK would.
  EXPECT_EQ(log, (std::vector<std::string>{"no", "Cancel", "ok"}));
}

TEST_F(QtDialogsTest, AChoiceSheetTellsEqualTextsApartByPosition) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  QtDialogs dialogs([&] { return &window; });
  std::vector<int> log;
  // The first sheet is answered by its second button, giving 1, and the other by Escape, giving
  // -1, although the texts involved are all "Cancel".
  for (int i = 0; i < 2; ++i) {
    dialogs.ShowChoiceSheet("Pick", "Cancel", {"Cancel", "Cancel"},
                            [&](int chosen) { log.push_back(chosen); });
  }
  ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; }));
  QAbstractButton* second = ButtonOf(dialogs.CurrentDialog(), 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text().toStdString(), "Cancel");
  second->click();
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 1; }));
  ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; }));
  QWidget* dialog = dialogs.CurrentDialog();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_TRUE(WaitUntil([&] { return log.size() == 2; }));
  EXPECT_EQ(log, (std::vector<int>{1, -1}));
}

TEST_F(QtDialogsTest, ASheetOfLongNamesIsNeverWiderThanItsWindow) {
  // The run of 300 letters has no space to wrap at, so only shortening the text can keep a button
  // narrow.
  const std::string longName = "A screen whose name goes on " + std::string(300, 'x');
  // The two long names differ only in their last character, so an answer has to come from the
  // button's position or the stored name, not from the text it shows.
  const std::vector<std::string> names{longName + " 1", longName + " 2", "Short"};
  QWidget window;
  window.resize(500, 900);
  window.show();
  QtDialogs dialogs([&] { return &window; });
  std::vector<int> chosen;
  std::vector<std::string> answered;
  // Go to… and Switch profile ask through a choice sheet, the screen menu through an action sheet.
  dialogs.ShowChoiceSheet("Pick", "Cancel", names, [&](int index) { chosen.push_back(index); });
  dialogs.ShowActionSheet("Pick", "Cancel", "", names,
                          [&](const std::string& answer) { answered.push_back(answer); });
  for (int sheet = 0; sheet < 2; ++sheet) {
    ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; })) << sheet;
    QWidget* dialog = dialogs.CurrentDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The window changes while the dialog is open, so the dialog has to follow it. The first round
    // leaves the window 320 wide, so the second sheet also opens in a narrow window.
    for (const int width : {500, 320}) {
      window.resize(width, 900);
      ProcessEvents();
      EXPECT_LE(dialog->width(), window.width()) << sheet;
      EXPECT_LE(dialog->frameGeometry().width(), window.frameGeometry().width()) << sheet;
      for (int i = 0; i < 2; ++i) {
        QAbstractButton* button = ButtonOf(dialog, i);
        ASSERT_NE(button, nullptr);
        EXPECT_LE(button->width(), width);
        // The visible text is cut, while the accessible name keeps the whole one, so a screen
        // reader still tells the two apart.
        EXPECT_NE(button->text().toStdString(), names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(button->accessibleName().toStdString(), names[static_cast<std::size_t>(i)]);
      }
      EXPECT_EQ(ButtonOf(dialog, 2)->text().toStdString(), "Short");
    }
    // The shortened texts still answer with the whole name.
    ButtonOf(dialog, 1)->click();
    // Waits until this dialog is no longer the current one, or the next round could pick it up
    // again.
    ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != dialog; }));
  }
  // The choice sheet reports the index and the action sheet the text, which must be the full name
  // and not the shortened one.
  EXPECT_EQ(chosen, std::vector<int>{1});
  EXPECT_EQ(answered, std::vector<std::string>{names[1]});
}

TEST_F(QtDialogsTest, ClosingASheetAnswersCancel) {
  QWidget window;
  window.show();
  QtDialogs dialogs([&] { return &window; });
  std::string answer;
  dialogs.ShowActionSheet("Pick", "Cancel", "", {"one"}, [&](const std::string& s) { answer = s; });
  ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; }));
  // Closed as a window, without any button; the handler must still run, with the cancel text.
  dialogs.CurrentDialog()->close();
  EXPECT_TRUE(WaitUntil([&] { return !answer.empty(); }));
  EXPECT_EQ(answer, "Cancel");
}

// A dialog answered at once (Return, Return) closes before a reader has taken in the focus on its
// button: every node the bus was told of is still there to be asked about after the close, and
// no more than the one closed last is kept.
TEST_F(QtDialogsTest, ADialogAnsweredAtOnceLeavesNoEventOnAGoneNode) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QtDialogs dialogs([&] { return &window; });
  AccessibleEvents events;
  int answers = 0;
  // Different kinds follow each other, so a closed dialog is tested against being replaced by one
  // of another kind as well as by one of its own.
  const std::vector<std::function<void()>> asks = {
      [&] {
        dialogs.ShowChoiceSheet("Show screen", "Cancel", {"Main", "Other"},
                                [&](int) { ++answers; });
      },
      [&] { dialogs.ShowConfirmation("Confirm", "Sure?", "Yes", "No", [&](bool) { ++answers; }); },
      [&] { dialogs.ShowAlert("Done", "Saved.", "OK", [&] { ++answers; }); },
      [&] { dialogs.ShowChoiceSheet("Show screen", "Cancel", {"Main"}, [&](int) { ++answers; }); },
  };
  for (std::size_t i = 0; i < asks.size(); ++i) {
    SCOPED_TRACE(i);
    // Each round starts with an empty record, so a failure belongs to the dialog of that round.
    events.Clear();
    asks[i]();
    ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; }));
    QWidget* dialog = dialogs.CurrentDialog();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The focus event is the one at stake: without it on record before the click, the check for
    // gone nodes would have nothing to find.
    ASSERT_TRUE(WaitUntil([&] { return !events.Of(QAccessible::Focus).empty(); }));
    ButtonOf(dialog, 0)->click();
    ASSERT_TRUE(WaitUntil([&] { return answers == static_cast<int>(i) + 1; }));
    // Lets the work left over from the close run first, so that the nodes are asked about in their
    // final state.
    ProcessEvents();
    for (const AccessibleEvents::Event& gone : events.OnGoneNodes()) {
      ADD_FAILURE() << "event " << gone.type << " on " << gone.object.toStdString();
    }
    // Counted after every round: closed dialogs must not pile up under the window, so the fourth
    // round allows no more than the first.
    EXPECT_LE(window.findChildren<QDialog*>().size(), 1);
  }
}

TEST_F(QtDialogsTest, AMessageOfOneSentenceTakesAtMostTwoLinesWrappedBetweenWords) {
  QWidget window;
  window.resize(1280, 800);
  window.show();
  QtDialogs dialogs([&] { return &window; });
  const std::string sentence =
      "The profile Bench and its three screens are deleted for good: go on anyway?";
  // The titles differ in length and one is empty; the limit on lines must hold for each of them.
  const struct {
    const char* title;
    bool confirmation;
  } cases[] = {{"Confirm", true}, {"", false}, {"Not saved", false}};
  for (const auto& c : cases) {
    if (c.confirmation) {
      dialogs.ShowConfirmation(c.title, sentence, "Yes", "No", [](bool) {});
    } else {
      dialogs.ShowAlert(c.title, sentence, "OK");
    }
    ASSERT_TRUE(WaitUntil([&] { return dialogs.CurrentDialog() != nullptr; })) << c.title;
    QWidget* box = dialogs.CurrentDialog();
    ProcessEvents();
    const QLabel* message = nullptr;
    // The box may hold labels other than the message, so the right one is found by its text.
    for (const QLabel* label : box->findChildren<QLabel*>()) {
      if (label->text().toStdString() == sentence) message = label;
    }
    ASSERT_NE(message, nullptr) << c.title;
    // The lines the message takes at the label's width, wrapped between words.
    const QFontMetrics metrics = message->fontMetrics();
    // The height of 10000 is only room enough not to limit the result; the label's real width
    // decides where lines break.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, message->width(), 10000),
                                               Qt::TextWordWrap, message->text());
    // Whole-number division turns the height into lines: with a spacing of 17, a height of 34
    // gives 2 and passes, while 51 gives 3 and fails.
    EXPECT_LE(wrapped.height() / metrics.lineSpacing(), 2) << c.title << " " << box->width();
    EXPECT_LE(box->width(), window.width()) << c.title;
    // Index 0 is "Yes" or "OK". The box has to be answered and gone before the next case, whose
    // wait accepts any current dialog.
    ButtonOf(box, 0)->click();
    ProcessEvents();
  }
}

}  // namespace
