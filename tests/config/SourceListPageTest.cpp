// The source list page over real profile files: what Save and Cancel write, the live rows, the
// source actions, and a Save whose write fails.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/PageWiring.h"
#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "config/SourceRow.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/MainDisplayPage.h"
#include "link/LinkState.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "link/ProtocolSource.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"

namespace {

// Plain substring search over the raw file text, with no parsing, so the search strings bring
// their own delimiters: "<S1 " with its trailing space finds an element named S1 but not one named
// S10.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A failed comparison of two digests prints two lines of 64 hex digits rather than two whole
// files, while any changed byte still makes them differ.
std::string Sha256(const std::string& text) {
  return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

// What the user can change about a source, and whether it runs.
using SourceSettings = std::tuple<std::string, int, std::string, bool, bool>;
// The tuple holds copies, so a snapshot taken before an action keeps the old values while the
// source itself changes. The order matters: the Cancel test reads the running flag as element 4,
// and swapping it with the enabled flag next to it would still compile, since both are bool.
SourceSettings SettingsOf(ProtocolSource& source) {
  return {source.Name(), source.Port(), source.DeviceId(), source.Enabled(), source.IsRunning()};
}

class SourceListPageTest : public ConfigPageTest {
 public:  // the table's steps act through the fixture
  // The cast to a reference throws std::bad_cast if the editor shows another kind of panel, which
  // ends the test there instead of letting it go on with a wrong pointer. The editor must already
  // have a panel.
  static ProtocolSourcePanel& Panel(SourceEditorPage& editor) {
    return dynamic_cast<ProtocolSourcePanel&>(*editor.panel());
  }
  // Typing leaves the port unapplied; the click on the button applies it. A refused port shows up
  // as a pending dialog after this returns, so the caller either answers that dialog or asserts
  // that there is none.
  void ApplyPort(SourceEditorPage& editor, int port) {
    UiActions::TypeText(Panel(editor).portEntry(), std::to_string(port));
    UiActions::ClickButton(Panel(editor).applyPortButton());
  }
  // The index must name a listed row. Ask again after a tick or an action instead of keeping the
  // reference, because a row whose state changed is rebuilt.
  const SourceRow& Row(int index) const {
    return *dynamic_cast<SourceRow*>(List().sourceList().RowWidget(index));
  }
  // Goes through the toolbar item instead of calling the page's handler, so the wiring of the
  // items is tested too. A failed ASSERT in here returns from this helper alone, not from the
  // calling test, which is why callers check IsOpen() afterwards.
  void Close(bool save) {
    ASSERT_TRUE(
        UiActions::ClickToolbarItem(List(), save ? SaveItemObjectName : CancelItemObjectName));
  }
  // Shows the page's window active, as a reader needs it for the focus it follows.
  QWidget* ShowActiveWindow() {
    // Gives null when the window has not become active within the default wait of QTest. Callers
    // assert on that, since without an active window the focus events they count would be missing
    // for a reason that has nothing to do with the page.
    QWidget* window = platform_.navigation.Window();
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window) ? window : nullptr;
  }
};

TEST_F(SourceListPageTest, SaveAndCancelWriteWhatTheirTableSays) {
  struct Case {
    const char* what;
    // Runs with the list as the top page and has to answer the dialogs it raises, because the loop
    // below stops at one left pending.
    std::function<void(SourceListPageTest&)> act;
    // What the profile file (or the index) holds afterwards, after Save and after Cancel.
    std::function<bool(const std::string& file, const std::string& index)> afterSave;
    // Both predicates get both texts, since a profile rename shows in the index while the other
    // changes show in the profile file; each case ignores the text it has no use for.
    std::function<bool(const std::string& file, const std::string& index)> afterCancel;
  };
  const Case cases[] = {
      {"add a source",
       [](SourceListPageTest& t) {
         SourceEditorPage& editor = t.AddSource();
         // Gives the new source a port of its own in place of the proposed NewSourcePort, so the
         // editor's Save does not depend on that fixed port.
         t.ApplyPort(editor, AppTestKit::FreePortPair());
         UiActions::TypeText(editor.nameEntry(), "Added");
         editor.OnSaveClicked();
       },
       [](auto& file, auto&) { return Has(file, "<Added "); },
       [](auto& file, auto&) { return !Has(file, "<Added "); }},
      {"remove a source",
       [](SourceListPageTest& t) {
         // Removal acts on the selected row and waits for the answer to its question. The checks
         // look at S0 as well as S1, so taking out the wrong row fails the case too.
         t.List().sourceList().SetSelectedIndex(1);
         t.List().OnRemoveSourceClicked();
         t.Answer(AcceptButtonText);
       },
       [](auto& file, auto&) { return !Has(file, "<S1 ") && Has(file, "<S0 "); },
       [](auto& file, auto&) { return Has(file, "<S1 ") && Has(file, "<S0 "); }},
      {"rename the profile",
       [](SourceListPageTest& t) { UiActions::TypeText(t.List().nameEntry(), "Renamed"); },
       [](auto&, auto& index) { return Has(index, "name=\"Renamed\""); },
       [](auto&, auto& index) { return !Has(index, "Renamed") && Has(index, "\"Default\""); }},
      {"switch auto-start on",
       [](SourceListPageTest& t) { UiActions::SetChecked(t.List().autoStartSwitch(), true); },
       [](auto& file, auto&) { return Has(file, "autoStart=\"1\""); },
       [](auto& file, auto&) { return Has(file, "autoStart=\"0\""); }},
      {"rename a source in the editor",
       [](SourceListPageTest& t) {
         SourceEditorPage& editor = t.EditSource(0);
         UiActions::TypeText(editor.nameEntry(), "Edited");
         editor.OnSaveClicked();
       },
       [](auto& file, auto&) { return Has(file, "<Edited "); },
       [](auto& file, auto&) { return !Has(file, "<Edited ") && Has(file, "<S0 "); }},
      {"stop a source",
       [](SourceListPageTest& t) {
         // Stopping also switches the source off, which is why the outcome can be read from the
         // file as enabled="0". After Cancel no source may carry that value, so the case relies on
         // both sources starting out enabled.
         t.List().sourceList().SetSelectedIndex(1);
         t.List().OnStopSourceClicked();
       },
       [](auto& file, auto&) { return Has(file, "enabled=\"0\""); },
       [](auto& file, auto&) { return !Has(file, "enabled=\"0\""); }},
  };
  for (const Case& c : cases) {
    // Each action runs once per way of closing, from a fresh start each time: six cases make
    // twelve rounds. What one round saved therefore cannot satisfy the check of the next.
    for (bool save : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (save ? ", Save" : ", Cancel"));
      StartWithSources(2);
      ASSERT_EQ(platform_.navigation.TopPage(), &List());
      c.act(*this);
      // A dialog still open here means the page or the editor refused the action. Stopping with
      // its message tells more than a failed file check further down would.
      ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
      Close(save);
      EXPECT_FALSE(List().IsOpen());
      EXPECT_TRUE(page_->running());
      const auto& check = save ? c.afterSave : c.afterCancel;
      EXPECT_TRUE(check(FileText(), IndexText())) << FileText() << IndexText();
      page_.reset();
    }
  }
}

// Cancel has to undo changes that already took effect on live sources. Three things are compared:
// the digests of the two files, the settings of each source, and whether each one runs. S0 starts
// enabled and S1 disabled, so undoing a stop and undoing a start are both covered.
TEST_F(SourceListPageTest, CancelPutsEverySourceBackAndLeavesTheFilesByteIdentical) {
  struct Case {
    const char* what;
    std::function<void(SourceListPageTest&)> act;
  };
  // Wraps a change in opening the editor and saving it. Because the editor is saved, the change
  // has reached the source by the time the list is cancelled, so it is the list's Cancel that must
  // take it back. The index and the change are captured by value, as the returned action outlives
  // this call.
  auto edit = [](int index, std::function<void(SourceListPageTest&, SourceEditorPage&)> change) {
    return [index, change](SourceListPageTest& t) {
      SourceEditorPage& editor = t.EditSource(index);
      change(t, editor);
      editor.OnSaveClicked();
    };
  };
  const Case cases[] = {
      {"stop a running source",
       [](SourceListPageTest& t) {
         t.List().sourceList().SetSelectedIndex(0);
         t.List().OnStopSourceClicked();
       }},
      {"start a disabled source",
       [](SourceListPageTest& t) {
         t.List().sourceList().SetSelectedIndex(1);
         t.List().OnStartSourceClicked();
       }},
      {"rename in the editor", edit(0,
                                    [](SourceListPageTest&, SourceEditorPage& editor) {
                                      UiActions::TypeText(editor.nameEntry(), "Edited");
                                    })},
      {"apply a port in the editor",
       edit(0, [](SourceListPageTest& t,
                  SourceEditorPage& editor) { t.ApplyPort(editor, AppTestKit::FreePortPair()); })},
      {"type a device id in the editor", edit(0,
                                              [](SourceListPageTest&, SourceEditorPage& editor) {
                                                UiActions::TypeText(Panel(editor).deviceIdEntry(),
                                                                    "9");
                                              })},
      {"switch a running source off in the editor",
       edit(0,
            [](SourceListPageTest&, SourceEditorPage& editor) {
              UiActions::SetChecked(editor.enabledSwitch(), false);
            })},
      {"switch a disabled source on in the editor",
       edit(1,
            [](SourceListPageTest&, SourceEditorPage& editor) {
              UiActions::SetChecked(editor.enabledSwitch(), true);
            })},
      {"all of it",
       [&](SourceListPageTest& t) {
         // S0 is renamed, moved to another port and switched off in one editor visit, then started
         // again from the list further down. It ends up running under the new name and port, so
         // Cancel has to restore the old settings and still leave it running. S1 goes the other
         // way, from off to running, and has to be stopped.
         edit(0, [](SourceListPageTest& t, SourceEditorPage& editor) {
           UiActions::TypeText(editor.nameEntry(), "Edited");
           t.ApplyPort(editor, AppTestKit::FreePortPair());
           UiActions::SetChecked(editor.enabledSwitch(), false);
         })(t);
         t.List().sourceList().SetSelectedIndex(1);
         t.List().OnStartSourceClicked();
         t.List().sourceList().SetSelectedIndex(0);
         t.List().OnStartSourceClicked();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start({{.sources = {{"S0", AppTestKit::FreePortPair(), 0, true, "1"},
                        {"S1", AppTestKit::FreePortPair(), 1, false, "5"}}}});
    // The snapshots are taken after the start, so whatever starting up writes does not count as a
    // difference.
    const std::string file = Sha256(FileText());
    const std::string index = Sha256(IndexText());
    const std::vector<SourceSettings> before = {SettingsOf(ProfileSource(0)),
                                                SettingsOf(ProfileSource(1))};
    // The case means something only if S0 runs and S1 does not at the outset. Had S0 failed to
    // start, "same as before" would hold without Cancel restarting anything.
    ASSERT_TRUE(std::get<4>(before[0]));
    ASSERT_FALSE(std::get<4>(before[1]));
    c.act(*this);
    ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
    ASSERT_EQ(platform_.navigation.TopPage(), &List());
    Close(false);
    EXPECT_FALSE(List().IsOpen());
    EXPECT_TRUE(page_->running());
    EXPECT_EQ(Sha256(FileText()), file);
    EXPECT_EQ(Sha256(IndexText()), index);
    EXPECT_EQ(SettingsOf(ProfileSource(0)), before[0]);
    EXPECT_EQ(SettingsOf(ProfileSource(1)), before[1]);
    page_.reset();
  }
}

// The stop comes before the failed profile action, and the list is shown again in between. Cancel
// must go back to the state at the first opening; a baseline taken anew when the list reappears
// would hold S0 as already stopped and leave it so.
TEST_F(SourceListPageTest, AListShownAgainAfterAFailedProfileActionStillCancelsEarlierChanges) {
  StartWithSources(1);
  const std::string file = Sha256(FileText());
  List().OnStopSourceClicked();
  // Creating a profile needs the index written, so blocking that file makes the action fail after
  // its question was accepted. Two dialogs follow one another: the question, answered with accept,
  // then the failure alert.
  ConfigTestKit::BlockWrites(Folder() / ProfileIndexFileName);
  List().OnNewProfileClicked();
  Answer(AcceptButtonText);
  EXPECT_EQ(DialogTitle(), ProfileFailedTitle);
  Answer(ConfirmButtonText);
  ASSERT_EQ(ListedNames(), std::vector<std::string>{"S0"});
  Close(false);
  EXPECT_TRUE(ProfileSource(0).Enabled());
  EXPECT_TRUE(ProfileSource(0).IsRunning());
  EXPECT_EQ(Sha256(FileText()), file);
}

// Escape must drop the typed text and Return must keep it, in the editor first and then in the
// list. The key goes to the name field, so the test also shows that a focused text field does not
// swallow it.
TEST_F(SourceListPageTest, EscapeAndReturnCloseTheEditorAndTheListAsTheirItemsDo) {
  StartWithSources(2);
  SourceEditorPage& dropped = EditSource(0);
  UiActions::TypeText(dropped.nameEntry(), "Dropped");
  UiActions::PressKey(dropped.nameEntry(), Qt::Key_Escape);
  ASSERT_EQ(platform_.navigation.TopPage(), &List());
  SourceEditorPage& edited = EditSource(0);
  UiActions::TypeText(edited.nameEntry(), "Edited");
  UiActions::PressKey(edited.nameEntry(), Qt::Key_Return);
  ASSERT_EQ(platform_.navigation.TopPage(), &List());
  UiActions::TypeText(List().nameEntry(), "Renamed");
  UiActions::PressKey(List().nameEntry(), Qt::Key_Return);
  EXPECT_FALSE(List().IsOpen());
  EXPECT_TRUE(Has(FileText(), "<Edited ") && !Has(FileText(), "Dropped")) << FileText();
  EXPECT_TRUE(Has(IndexText(), "name=\"Renamed\"")) << IndexText();
  page_.reset();

  // Return has closed the list above, so trying Escape on it takes a second start.
  StartWithSources(1);
  UiActions::TypeText(List().nameEntry(), "Dropped");
  UiActions::PressKey(List().nameEntry(), Qt::Key_Escape);
  EXPECT_FALSE(List().IsOpen());
  EXPECT_FALSE(Has(IndexText(), "Dropped")) << IndexText();
}

TEST_F(SourceListPageTest, BothClosingsStopAndEmptyTheListOnceAndEndTheTimer) {
  int saved = 0;
  int cancelled = 0;
  // The handlers write to the two counters by reference. The counters are declared first and so
  // destroyed last, after the subscriptions that use them.
  Subscription countedSaves = platform_.hub.Subscribe(SourcesSavedMessage, [&](Page&) { ++saved; });
  Subscription countedCancels =
      platform_.hub.Subscribe(SourcesCancelledMessage, [&](Page&) { ++cancelled; });
  StartWithSources(2);
  EXPECT_TRUE(List().TimerActive());
  // The first call closes the page; the second Cancel and the Save reach a page that is already
  // closed. They must do nothing: without that rule the counts would be 2 and 1 instead of 1 and
  // 0, and the display would be told twice about one visit.
  List().OnCancelClicked();
  List().OnCancelClicked();
  List().OnSaveClicked();
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(saved, 0);
  EXPECT_FALSE(List().TimerActive());
  EXPECT_EQ(List().sources().Count(), 0);
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);  // the display's own
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
}

TEST_F(SourceListPageTest, ARowIsRebuiltWithinOneTickOfItsStateChangingAndOnlyThen) {
  StartWithSources(2);
  ProfileSource(1).SetEnabled(false);
  ProfileSource(1).Start();  // off: no watchdog
  Tick();
  // Taken after the tick that let row 1 show its off state, so from here on nothing about that row
  // changes. The pointer comparison at the end fails if a tick rebuilds rows whose state stayed
  // the same.
  const QWidget* quietRow = List().sourceList().RowWidget(1);
  // No datagram: the fifth step fails the link and the row says so at that tick.
  Tick(3);
  // Four ticks so far, one above and three here, and the link still counts as online. The next
  // tick is the fifth: the source fails and the row must say so in that same tick, not one later.
  EXPECT_EQ(Row(0).Text(2), OnlineStateText);
  Tick();
  EXPECT_EQ(ProfileSource(0).state(), LinkState::Failed);
  EXPECT_EQ(Row(0).Text(2), FailedStateText);
  EXPECT_EQ(Row(0).Text(0), "S0");
  EXPECT_EQ(Row(0).Text(1), std::to_string(ProfileSource(0).Port()));
  EXPECT_EQ(List().sourceList().RowWidget(1), quietRow);
}

TEST_F(SourceListPageTest, AReaderOnARowHearsItsNewStateOnce) {
  StartWithSources(1);
  QWidget* window = ShowActiveWindow();
  ASSERT_NE(window, nullptr);
  ListView<ProtocolSource*>& list = List().sourceList();
  list.setFocus(Qt::TabFocusReason);
  // Focusing the list raises events of its own. They are flushed before the recorder below is
  // created, so that it holds just what the state change causes. This tick also counts towards the
  // five that fail the link: 1 here and 4 below.
  Tick();
  ProcessEvents();
  AccessibleEvents events;
  Tick(4);  // no datagram: the link fails
  ASSERT_EQ(Row(0).Text(2), FailedStateText);
  // The row the reader stands on is replaced when its state changes, so the new row has to
  // announce itself with a focus event. No event would leave the reader silent, and two would make
  // it repeat the row.
  const auto focus = events.Of(QAccessible::Focus);
  ASSERT_EQ(focus.size(), 1u);
  EXPECT_EQ(focus[0].name,
            QAccessible::queryAccessibleInterface(list.RowWidget(0))->text(QAccessible::Name));
  EXPECT_TRUE(Has(focus[0].name.toStdString(), FailedStateText));
  // An event sent for the replaced row's node would name something a reader can no longer look up.
  EXPECT_TRUE(events.OnGoneNodes().empty());
}

TEST_F(SourceListPageTest, ScreenReadersHearEachRowsTextsAndWhichRowIsSelected) {
  StartWithSources(2);
  // No row is selected first: the list opens with row 0 selected, so the stop lands on S0.
  List().OnStopSourceClicked();
  // Looks the row up on every call, because a rebuilt row has another widget and another
  // accessible interface.
  const auto row = [this](int i) {
    return QAccessible::queryAccessibleInterface(List().sourceList().RowWidget(i));
  };
  const std::string port = std::to_string(ProfileSource(0).Port());
  EXPECT_EQ(row(0)->text(QAccessible::Name).toStdString(),
            std::string("S0") + SourceRowPartSeparator + SourcePortColumnCaption + " " + port +
                SourceRowPartSeparator + SourceStateColumnCaption + " " + OffStateText);
  EXPECT_EQ(row(0)->role(), QAccessible::ListItem);
  EXPECT_TRUE(row(0)->state().selected);
  EXPECT_FALSE(row(1)->state().selected);
  List().sourceList().SetSelectedIndex(1);
  EXPECT_FALSE(row(0)->state().selected);
  EXPECT_TRUE(row(1)->state().selected);
}

TEST_F(SourceListPageTest, ArrowKeysInTheListAreHeardAsEachRowsTexts) {
  StartWithSources(2);
  // Stopping S0 gives the two rows different states, so a reader told the wrong row's state is
  // noticed as well.
  List().OnStopSourceClicked();
  QWidget* window = ShowActiveWindow();
  ASSERT_NE(window, nullptr);
  ListView<ProtocolSource*>& list = List().sourceList();
  list.setFocus(Qt::TabFocusReason);
  ProcessEvents();
  // "S1, Port 50006, State Online": the row's name, port and state.
  const auto heard = [this](int i) {
    return Row(i).Text(0) + SourceRowPartSeparator + SourcePortColumnCaption + " " +
           Row(i).Text(1) + SourceRowPartSeparator + SourceStateColumnCaption + " " +
           Row(i).Text(2);
  };
  AccessibleEvents events;
  // Starts from row 0: Down goes to row 1 and Up returns to row 0. The events are cleared for each
  // key, so the single focus event belongs to the key just pressed.
  for (const auto& [key, row] : {std::pair{Qt::Key_Down, 1}, std::pair{Qt::Key_Up, 0}}) {
    events.Clear();
    // Sent to the window, which passes it to whatever holds the focus, as a real key press would
    // go. Sent straight to the list, it would work even without the focus.
    QTest::keyClick(window->windowHandle(), key);
    ASSERT_EQ(list.SelectedIndex(), row);
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].name.toStdString(), heard(row));
    EXPECT_EQ(ScreenReader::Hear(list).value.toStdString(), heard(row));
  }
}

TEST_F(SourceListPageTest, TheProfileItemsOfTheOpenMoreMenuCanBeReached) {
  StartWithSources(1);
  QWidget* window = ShowActiveWindow();
  ASSERT_NE(window, nullptr);
  // Searched from the page's parent, because the More button belongs to the host around the page
  // and not to the page.
  auto* more = List().parentWidget()->findChild<QToolButton*>(OverflowButtonObjectName);
  ASSERT_NE(more, nullptr);
  more->setFocus(Qt::TabFocusReason);
  // Opens the menu with Return and gives back the items arrived at by keyboard, the items shown,
  // and the one the menu opened on. Equal lists mean that no shown item is skipped and that the
  // order is the same.
  const auto [reached, shown, current] = ScreenReader::ReadMenuOpenedByReturn(*window);
  EXPECT_EQ(shown.size(), 4u);  // switch, new, copy and delete profile
  EXPECT_EQ(reached, shown);
  EXPECT_EQ(current, shown.front());
}

// The page is pushed on a new host (bar and More menu) at each opening. The toolkit keeps one
// node per menu item, made for the first menu that showed it: after a profile change, OK and
// Sources, the item the menu opens on is still named by its focus event (a node left on the gone
// menu is no node a reader can use: it would hear nothing).
TEST_F(SourceListPageTest, TheMoreMenuIsHeardWhenThePageOpensAgainAfterAProfileChange) {
  StartWithSources(1);
  QWidget* window = ShowActiveWindow();
  ASSERT_NE(window, nullptr);
  // The first round uses the page as started. The two after it each make a new profile, save the
  // list and open the page again, so the menu is tried on three hosts in turn.
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    if (opening > 0) {
      List().OnNewProfileClicked();
      Answer(AcceptButtonText);
      Close(true);
      ProcessEvents();
      PageWiring::Of(*page_).OpenSourceList();
    }
    auto* more = List().parentWidget()->findChild<QToolButton*>(OverflowButtonObjectName);
    ASSERT_NE(more, nullptr);
    // The menu closed last gives the window back its activation after a while (under load).
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    more->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitUntil([&] { return more->hasFocus(); }));
    AccessibleEvents events;
    const auto [reached, shown, current] = ScreenReader::ReadMenuOpenedByReturn(*window);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(reached, shown);
    // Opening the menu may raise several focus events. One that carries both the first item's text
    // and the menu item role is enough; the name alone could come from another control.
    bool named = false;
    for (const auto& focus : events.Of(QAccessible::Focus)) {
      named |= focus.name.toStdString() == shown.front() &&
               focus.role == ScreenReader::RoleName(QAccessible::MenuItem);
    }
    EXPECT_TRUE(named);
  }
}

TEST_F(SourceListPageTest, ActionsWithoutASelectionOnlySaySo) {
  Start({{.sources = {}}});
  EXPECT_EQ(List().sourceList().SelectedIndex(), -1);
  // The handlers are called directly, with nothing selected in an empty list. Each must raise one
  // alert and nothing else: after the answer no dialog is left, and the list is still the top
  // page, so Edit opened no editor.
  for (void (SourceListPage::*action)() :
       {&SourceListPage::OnEditSourceClicked, &SourceListPage::OnRemoveSourceClicked,
        &SourceListPage::OnStartSourceClicked, &SourceListPage::OnStopSourceClicked}) {
    (List().*action)();
    EXPECT_EQ(DialogTitle(), NoSelectionTitle);
    Answer(AlertButtonText);
    EXPECT_FALSE(platform_.dialogs.HasPending());
    EXPECT_EQ(platform_.navigation.TopPage(), &List());
  }
  // Saved empty, the profile has no sources.
  List().OnSaveClicked();
  // A saved source is written with type="0", so a file without that text holds no source.
  EXPECT_FALSE(Has(FileText(), "type=\"0\""));
}

// No tick passes between a click and its checks, so the handlers have to update the source and its
// row themselves rather than leave the row to the timer.
TEST_F(SourceListPageTest, StopAndStartActOnTheSourceAndItsRow) {
  StartWithSources(1);
  ProtocolSource& source = ProfileSource(0);
  List().OnStopSourceClicked();
  EXPECT_FALSE(source.Enabled());
  EXPECT_FALSE(source.IsRunning());
  EXPECT_EQ(Row(0).Text(2), OffStateText);
  List().OnStartSourceClicked();
  EXPECT_TRUE(source.Enabled());
  EXPECT_TRUE(source.IsRunning());
  EXPECT_EQ(Row(0).Text(2), OnlineStateText);
}

// A row's new state shows while the focus is on Start, Stop or elsewhere: it is heard once as
// the row reads; the watchdog's repeats are not, nor a state that changes behind the editor,
// whose panel tells its own.
TEST_F(SourceListPageTest, ARowsNewStateIsHeardOnceWhileTheFocusIsElsewhere) {
  StartWithSources(1);
  AccessibleEvents events;
  const auto row = [this] { return Row(0).accessibleName(); };
  // Collects the row's name at each change, as it reads at that moment: off, online, failed.
  // Comparing the whole list at the end catches a missing or repeated announcement and a wrong
  // order.
  std::vector<QString> heard;
  List().OnStopSourceClicked();
  heard.push_back(row());
  Tick(3);
  List().OnStartSourceClicked();
  heard.push_back(row());
  // The limit of 8 steps keeps the loop from running on if the link does not fail; the assertion
  // below then reports it.
  for (int step = 0; step < 8 && Row(0).Text(2) != FailedStateText; ++step) Tick();
  ASSERT_EQ(Row(0).Text(2), FailedStateText);  // no datagram: the link fails
  heard.push_back(row());
  Tick(3);
  EXPECT_TRUE(row().contains(SourceStateColumnCaption + QString(" ") + FailedStateText));
  EXPECT_EQ(events.Notifications(), heard);

  // Now the editor covers the list. The stop still reaches S0 and its row reads off, yet no
  // announcement may be recorded.
  events.Clear();
  EditSource(0);
  List().OnStopSourceClicked();
  Tick(2);
  EXPECT_EQ(Row(0).Text(2), OffStateText);
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});
}

TEST_F(SourceListPageTest, RemoveTakesTheSourceItNamedAndOnlyWhileItIsListed) {
  StartWithSources(3);
  List().sourceList().SetSelectedIndex(0);
  List().OnRemoveSourceClicked();
  EXPECT_EQ(DialogTitle(), ConfirmTitleText);
  EXPECT_EQ(DialogMessage(), RemoveSourcePrefix + std::string("S0") + DeleteQuestionSuffix);
  // Two questions about S0 are now waiting, and the selection moves on to S2 before either is
  // answered. The first yes must take S0, the source the question named, and not the selected one.
  // The second yes finds S0 no longer listed and must change nothing.
  List().OnRemoveSourceClicked();  // the same source asked about twice
  List().sourceList().SetSelectedIndex(2);
  Answer(AcceptButtonText);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S1", "S2"}));
  // The removed source is stopped at once but stays the profile's first source until the list is
  // saved, which is why it can still be asked here.
  EXPECT_FALSE(ProfileSource(0).IsRunning());
  Answer(AcceptButtonText);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S1", "S2"}));
  // Declined, nothing goes.
  List().OnRemoveSourceClicked();
  Answer(RejectButtonText);
  EXPECT_EQ(ListedNames().size(), 2u);
}

TEST_F(SourceListPageTest, TwoNewSourcesOfOneVisitNeverShareANameOrAPortAndGetDistinctIds) {
  StartWithSources(1);
  SourceEditorPage& first = AddSource();
  EXPECT_EQ(first.nameEntry().text().toStdString(), NewSourceNamePrefix + std::string("1"));
  first.OnSaveClicked();
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();

  // The second is checked against the list as it stands, the unsaved first one included.
  SourceEditorPage& second = AddSource();
  EXPECT_EQ(second.nameEntry().text().toStdString(), NewSourceNamePrefix + std::string("2"));
  // The second source is proposed with the same NewSourcePort that the unsaved first one already
  // took, so Save refuses it. Applying that port by hand is refused too: the check runs on both
  // paths.
  second.OnSaveClicked();
  EXPECT_EQ(DialogMessage(), PortUsedText);
  Answer(ConfirmButtonText);
  ApplyPort(second, NewSourcePort);
  EXPECT_EQ(DialogMessage(), PortUsedText);
  Answer(ConfirmButtonText);
  const int port = AppTestKit::FreePortPair();
  ApplyPort(second, port);
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  UiActions::TypeText(second.nameEntry(), NewSourceNamePrefix + std::string("1"));
  second.OnSaveClicked();
  EXPECT_EQ(DialogMessage(), NameUsedText);
  Answer(ConfirmButtonText);
  UiActions::TypeText(second.nameEntry(), NewSourceNamePrefix + std::string("2"));
  second.OnSaveClicked();
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();

  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"S0", "Source1", "Source2"}));
  const std::vector<ProtocolSource*>& listed = List().sources().Items();
  EXPECT_EQ(listed[1]->Port(), NewSourcePort);
  EXPECT_EQ(listed[2]->Port(), port);
  EXPECT_NE(listed[1]->Id(), listed[2]->Id());
  EXPECT_NE(listed[1]->Id(), listed[0]->Id());
  EXPECT_NE(listed[2]->Id(), listed[0]->Id());

  List().OnSaveClicked();
  const std::string file = FileText();
  // The text searched for runs from the element name to the port, so the order of the attributes
  // between them counts as well.
  EXPECT_TRUE(Has(file, "<Source1 type=\"0\" id=\"1\" port=\"" + std::to_string(NewSourcePort)));
  EXPECT_TRUE(Has(file, "<Source2 type=\"0\" id=\"2\" port=\"" + std::to_string(port)));
}

TEST_F(SourceListPageTest, ASourceRemovedFromTheListFreesItsNameAndPortForANewOne) {
  const int removedPort = AppTestKit::FreePortPair();
  Start({{.sources = {{"Source0", removedPort, 0}, {"Source1", AppTestKit::FreePortPair(), 1}}}});
  List().sourceList().SetSelectedIndex(0);
  List().OnRemoveSourceClicked();
  Answer(AcceptButtonText);

  // One source is listed, and "Source1" is taken: the next free number is proposed.
  SourceEditorPage& added = AddSource();
  EXPECT_EQ(added.nameEntry().text().toStdString(), NewSourceNamePrefix + std::string("2"));
  // Until the list is saved the profile still holds the removed source with this port. Taking it
  // again works only if the check looks at the list instead of the profile.
  ApplyPort(added, removedPort);
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  UiActions::TypeText(added.nameEntry(), "Source0");
  added.OnSaveClicked();
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Source1", "Source0"}));
}

TEST_F(SourceListPageTest, AListedNameThatCannotBeWrittenIsRefusedBeforeAnythingChanges) {
  StartWithSources(2);
  const std::string before = FileText();
  List().sourceList().SetSelectedIndex(1);
  List().OnRemoveSourceClicked();
  Answer(AcceptButtonText);
  // Set on the source directly, past the editor, so that the list's own Save is what meets the bad
  // name.
  ProfileSource(0).SetName("not a name");
  List().OnSaveClicked();
  EXPECT_EQ(DialogTitle(), SourceNameInvalidTitle);
  EXPECT_EQ(DialogMessage(), ListedNameInvalidText + std::string("not a name"));
  Answer(AlertButtonText);
  // The removal of S1 is still pending at this point. An unchanged file and two sources in the
  // profile show that the names are checked before that removal is carried out.
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(page_->profile().Sources().size(), 2u);
  EXPECT_TRUE(List().IsOpen());
}

TEST_F(SourceListPageTest, AFailedWriteKeepsTheProfilesSourcesAndThePageOpen) {
  StartWithSources(2);
  SourceEditorPage& editor = AddSource();
  ApplyPort(editor, AppTestKit::FreePortPair());
  editor.OnSaveClicked();
  List().sourceList().SetSelectedIndex(0);
  List().OnRemoveSourceClicked();
  Answer(AcceptButtonText);
  // Keeps the address of the profile's S0, which is off the list but not yet out of the profile.
  // After the failed Save the same object must still be there, not a copy made from the file.
  ProtocolSource& removed = ProfileSource(0);
  UiActions::SetChecked(List().autoStartSwitch(), true);
  UiActions::TypeText(List().nameEntry(), "Renamed");

  const std::string text = ConfigTestKit::BlockWrites(File());
  List().OnSaveClicked();
  EXPECT_EQ(DialogTitle(), SaveFailedTitle);
  Answer(ConfirmButtonText);
  EXPECT_TRUE(List().IsOpen());
  EXPECT_EQ(&ProfileSource(0), &removed);
  // Both counts are 2 but stand for different sources: the profile keeps S0 and S1, while the list
  // still shows S1 and the added one, so the user's changes survive the failure and can be saved
  // again.
  EXPECT_EQ(page_->profile().Sources().size(), 2u);
  EXPECT_FALSE(page_->profile().AutoStart());
  EXPECT_EQ(page_->profile().Name(), "Default");
  EXPECT_EQ(ListedNames().size(), 2u);

  // Cancel still keeps its promise: it writes nothing, so the blocked file costs no alert.
  List().OnCancelClicked();
  EXPECT_FALSE(List().IsOpen());
  EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  EXPECT_TRUE(page_->running());
  EXPECT_EQ(page_->profile().Sources().size(), 2u);
  EXPECT_FALSE(page_->profile().AutoStart());
  EXPECT_FALSE(Has(IndexText(), "Renamed"));
  EXPECT_FALSE(text.empty());
}

// One Save changes two files here: auto-start goes to the profile file and the name to the index,
// of which only the index is blocked. A half-done Save must not remain, so auto-start has to read
// off both in memory and in the file.
TEST_F(SourceListPageTest, ARenameThatCannotWriteTheIndexPutsAutoStartBack) {
  StartWithSources(1);
  ConfigTestKit::BlockWrites(Folder() / ProfileIndexFileName);
  UiActions::SetChecked(List().autoStartSwitch(), true);
  UiActions::TypeText(List().nameEntry(), "Renamed");
  List().OnSaveClicked();
  EXPECT_EQ(DialogTitle(), SaveFailedTitle);
  Answer(ConfirmButtonText);
  EXPECT_TRUE(List().IsOpen());
  EXPECT_FALSE(page_->profile().AutoStart());
  EXPECT_TRUE(Has(FileText(), "autoStart=\"0\""));
  EXPECT_EQ(page_->profile().Name(), "Default");
}

// Renders both pages to pictures, the list with a switched-off row among the others, and requires
// that no control on either page lacks an accessible name.
TEST_F(SourceListPageTest, TheListAndTheEditorRenderForReview) {
  StartWithSources(3);
  ProfileSource(1).SetEnabled(false);
  List().sourceList().SetSelectedIndex(1);
  List().OnStopSourceClicked();
  EXPECT_FALSE(Artifacts::RenderToPng(List(), "source_list", QSize(480, 640)).empty());
  EXPECT_EQ(ControlNames::Unnamed(List()), std::vector<std::string>{});
  SourceEditorPage& editor = EditSource(0);
  EXPECT_EQ(ControlNames::Unnamed(editor), std::vector<std::string>{});
  EXPECT_FALSE(Artifacts::RenderToPng(editor, "source_editor", QSize(480, 640)).empty());
  editor.OnCancelClicked();
}

}  // namespace
