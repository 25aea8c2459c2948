// The protocol panel inside a real editor over real profile files: the port that the apply button
// takes or refuses, and the device id that Apply sets from the ids seen.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "config/ConfigTexts.h"
#include "config/ProtocolSourcePanel.h"
#include "config/SourceEditorPage.h"
#include "config/SourceListPage.h"
#include "config/SourceRow.h"
#include "display/DisplayTexts.h"
#include "link/LinkState.h"
#include "link/LinkTexts.h"
#include "link/ProtocolSource.h"
#include "platform/accessibility/Notice.h"
#include "platform/controls/EntryFill.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tests/config/ConfigTestKit.h"
#include "tools/FakeInstrument.h"

namespace {

class ProtocolSourcePanelTest : public ConfigPageTest {
 protected:
  void SetUp() override {
    firstPort_ = AppTestKit::FreePortPair();
    secondPort_ = AppTestKit::FreePortPair();
    Start({{.sources = {{"S0", firstPort_, 0}, {"S1", secondPort_, 1}}}});
    editor_ = &EditSource(0);
    panel_ = dynamic_cast<ProtocolSourcePanel*>(editor_->panel());
    ASSERT_NE(panel_, nullptr);
  }
  ProtocolSource& Edited() const { return *editor_->source(); }
  // How the typed port is confirmed: the apply button or Return in the entry.
  enum class Confirm { Button, Return };
  void ApplyPort(const std::string& text, Confirm confirm = Confirm::Button) {
    UiActions::TypeText(panel_->portEntry(), text);
    ConfirmPort(confirm);
  }
  void ConfirmPort(Confirm confirm) {
    if (confirm == Confirm::Button) {
      UiActions::ClickButton(panel_->applyPortButton());
    } else {
      QTest::keyClick(&panel_->portEntry(), Qt::Key_Return);
    }
  }
  // The port and state columns of the edited source's row in the source list under the editor.
  const SourceRow& Row() const {
    return dynamic_cast<const SourceRow&>(*List().sourceList().RowWidget(0));
  }
  std::string RowPort() const { return Row().Text(1); }
  std::string RowState() const { return Row().Text(2); }
  std::string Status() const { return panel_->statusLabel().text().toStdString(); }
  // The source online with these ids seen, refreshed into the panel.
  void See(const std::vector<std::string>& ids) {
    Edited().SeenDeviceIds() = ids;
    Edited().SetState(LinkState::Online);
    panel_->Refresh();
  }

  int firstPort_ = 0;
  int secondPort_ = 0;
  SourceEditorPage* editor_ = nullptr;
  ProtocolSourcePanel* panel_ = nullptr;
};

TEST_F(ProtocolSourcePanelTest, PortTextsAreAppliedOrRefusedWithTheRangeAlert) {
  struct Case {
    std::string text;
    int applied;  // 0: refused
  };
  const Case cases[] = {{"1024", 1024},     {"65535", 65535}, {" 2000 ", 2000}, {"1023", 0},
                        {"65536", 0},       {"-1", 0},        {"", 0},          {"abc", 0},
                        {"99999999999", 0}, {"+3000", 3000}};
  for (Confirm confirm : {Confirm::Button, Confirm::Return}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("port text \"" + c.text + "\"" +
                   (confirm == Confirm::Return ? " with Return" : " with the button"));
      const int before = Edited().Port();
      // Set as code would: the port's keyboard lets no blank, sign or letter in.
      panel_->portEntry().setText(QString::fromStdString(c.text));
      ConfirmPort(confirm);
      if (c.applied != 0) {
        EXPECT_FALSE(platform_.dialogs.HasPending());
        EXPECT_EQ(Edited().Port(), c.applied);
        EXPECT_EQ(panel_->portEntry().text().toStdString(), std::to_string(c.applied));
        EXPECT_TRUE(Edited().IsRunning());
        EXPECT_TRUE(panel_->deviceIdEntry().text().isEmpty());
      } else {
        EXPECT_EQ(DialogTitle(), PortAlertTitle);
        EXPECT_EQ(DialogMessage(), PortRangeText);
        Answer(ConfirmButtonText);
        EXPECT_EQ(Edited().Port(), before);
        // The entry shows the port of binding time, even after an earlier change was applied.
        EXPECT_EQ(panel_->portEntry().text().toStdString(), std::to_string(firstPort_));
      }
    }
  }
}

TEST_F(ProtocolSourcePanelTest, ReturnMovesTheSourceToThePortTheLabelNamesAndTypingAloneDoesNot) {
  const int moved = AppTestKit::FreePortPair();
  ApplyPort(std::to_string(moved), Confirm::Return);
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  EXPECT_EQ(Edited().Port(), moved);
  EXPECT_TRUE(ConfigTestKit::PortIsFree(firstPort_));
  EXPECT_FALSE(ConfigTestKit::PortIsFree(moved));
  // A port typed but not confirmed moves nothing, and the label keeps naming the one in use.
  UiActions::TypeText(panel_->portEntry(), std::to_string(firstPort_));
  Tick();
  EXPECT_EQ(Status(), NoDeviceSeenText + (ListeningOnText + std::to_string(moved)));
  EXPECT_EQ(Edited().Port(), moved);

  // Return refuses the port of another source as the button does.
  ApplyPort(std::to_string(secondPort_), Confirm::Return);
  EXPECT_EQ(DialogMessage(), PortUsedText);
  Answer(ConfirmButtonText);
  EXPECT_EQ(Edited().Port(), moved);
}

// The port the source runs on already, applied again by the button or Return, changes nothing:
// no restart, and the ids seen there and the device id entered stay.
TEST_F(ProtocolSourcePanelTest, APortOfAnotherSourceIsRefusedAndItsOwnChangesNothing) {
  ApplyPort(std::to_string(secondPort_));
  EXPECT_EQ(DialogMessage(), PortUsedText);
  Answer(ConfirmButtonText);
  EXPECT_EQ(Edited().Port(), firstPort_);

  See({"4"});
  UiActions::TypeText(panel_->deviceIdEntry(), "4");
  for (Confirm confirm : {Confirm::Button, Confirm::Return}) {
    ApplyPort(std::to_string(firstPort_), confirm);
    EXPECT_FALSE(platform_.dialogs.HasPending());
    EXPECT_EQ(Edited().SeenDeviceIds(), std::vector<std::string>{"4"});
    EXPECT_EQ(panel_->DeviceIds(), std::vector<std::string>{"4"});
    EXPECT_EQ(panel_->deviceIdEntry().text().toStdString(), "4");
    EXPECT_EQ(Edited().state(), LinkState::Online);
    EXPECT_FALSE(EntryFill::Edited(panel_->portEntry()));
  }
}

// Letters typed over the selected port are refused without a word of deletion, the port stays
// selected, and Return then applies the port the source has: nothing restarts.
TEST_F(ProtocolSourcePanelTest, LettersOverTheSelectedPortAreRefusedAndReturnKeepsTheSource) {
  See({"4"});
  UiActions::TypeText(panel_->deviceIdEntry(), "4");
  QLineEdit& port = panel_->portEntry();
  port.selectAll();
  AccessibleEvents events;
  QTest::keyClicks(&port, "abc");
  EXPECT_EQ(port.text().toStdString(), std::to_string(firstPort_));
  EXPECT_EQ(port.selectedText(), port.text());
  EXPECT_TRUE(events.Of(QAccessible::TextRemoved).empty());
  EXPECT_TRUE(events.Of(QAccessible::TextInserted).empty());
  QTest::keyClick(&port, Qt::Key_Return);
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(Edited().SeenDeviceIds(), std::vector<std::string>{"4"});
  EXPECT_EQ(panel_->deviceIdEntry().text().toStdString(), "4");
}

TEST_F(ProtocolSourcePanelTest, ApplyTakesTheSingleIdSeenAndOtherwiseTheEntry) {
  struct Case {
    std::vector<std::string> seen;
    std::string typed;  // "-": the entry as the port change left it (empty)
    std::string expected;
  };
  const Case cases[] = {
      {{}, "-", ""},     {{"7"}, "-", "7"}, {{"7", "8"}, "-", ""}, {{"7", "8"}, "8", "8"},
      {{"7"}, "9", "7"}, {{"7"}, "1", "1"},  // the entry equals the source's id: nothing is adopted
  };
  // Each case moves the source to the other port: a port it has already changes nothing.
  const int ports[2] = {AppTestKit::FreePortPair(), firstPort_};
  int next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("typed " + c.typed);
    Edited().SetDeviceId("1");
    ApplyPort(std::to_string(ports[next++ % 2]));
    See(c.seen);
    EXPECT_EQ(panel_->DeviceIds(), c.seen);
    if (c.typed != "-") UiActions::TypeText(panel_->deviceIdEntry(), c.typed);
    panel_->Apply();
    EXPECT_EQ(Edited().DeviceId(), c.expected);
  }
}

TEST_F(ProtocolSourcePanelTest, APortChangeEmptiesTheShownIdsWithTheSeenOnes) {
  See({"7"});
  ASSERT_EQ(panel_->DeviceIds(), std::vector<std::string>{"7"});
  ApplyPort(std::to_string(AppTestKit::FreePortPair()));
  EXPECT_TRUE(panel_->DeviceIds().empty());

  // A device seen on the new port before any refresh is never confused with the old one.
  Edited().SeenDeviceIds() = {"9"};
  panel_->Apply();
  EXPECT_EQ(Edited().DeviceId(), "");
  Edited().SetDeviceId("1");
  See({"9"});
  panel_->Apply();
  EXPECT_EQ(Edited().DeviceId(), "9");
}

TEST_F(ProtocolSourcePanelTest, IdsShowOnlyWhileOnlineAndAPickedOneFillsTheEntry) {
  See({"7", "8"});
  EXPECT_EQ(panel_->deviceIdList().RowCount(), 2);
  EXPECT_EQ(panel_->statusLabel().text().toStdString(),
            ListeningOnText + std::to_string(firstPort_));
  panel_->deviceIdList().TapRow(1);
  EXPECT_EQ(panel_->deviceIdEntry().text().toStdString(), "8");

  Edited().SetState(LinkState::Failed);
  panel_->Refresh();
  EXPECT_TRUE(panel_->DeviceIds().empty());
  EXPECT_EQ(panel_->deviceIdList().RowCount(), 0);

  Edited().SeenDeviceIds().clear();
  Edited().SetState(LinkState::Online);
  panel_->Refresh();
  EXPECT_EQ(panel_->statusLabel().text().toStdString(),
            NoDeviceSeenText + (ListeningOnText + std::to_string(firstPort_)));
}

TEST_F(ProtocolSourcePanelTest, ArrowKeysThroughTheSeenIdsAreHeardAsEachId) {
  See({"7", "8"});
  QWidget* window = platform_.navigation.Window();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  panel_->deviceIdList().setFocus(Qt::TabFocusReason);
  ProcessEvents();
  AccessibleEvents events;
  std::vector<std::string> heard;
  for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
    QTest::keyClick(window->windowHandle(), key);
    for (const auto& event : events.Of(QAccessible::Focus))
      heard.push_back(event.name.toStdString());
    events.Clear();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"7", "8", "7"}));
}

TEST_F(ProtocolSourcePanelTest, TheRowOfTheEnteredIdIsCurrentAndHeardAsTheListTakesTheFocus) {
  panel_->deviceIdEntry().setText("8");
  See({"7", "8"});
  EXPECT_EQ(panel_->deviceIdList().SelectedIndex(), 1);
  EXPECT_EQ(panel_->deviceIdEntry().text().toStdString(), "8");
  QWidget* window = platform_.navigation.Window();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  AccessibleEvents events;
  panel_->deviceIdList().setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitUntil([&] {
    const auto focus = events.Of(QAccessible::Focus);
    return !focus.empty() && focus.back().name == "8";
  }));
  // An id that no row holds leaves the list without a current row.
  Edited().SetState(LinkState::Failed);
  panel_->Refresh();
  panel_->deviceIdEntry().setText("5");
  See({"7", "8"});
  EXPECT_EQ(panel_->deviceIdList().SelectedIndex(), -1);
}

TEST_F(ProtocolSourcePanelTest, APortHeldElsewhereShowsFailedAndWhyUntilARetryBindsIt) {
  const int port = AppTestKit::FreePortPair();
  ConfigTestKit::HeldPort held(port);
  ASSERT_TRUE(held.held());
  ApplyPort(std::to_string(port));
  ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
  const std::string failed =
      FailedStateText + (StateReasonSeparator + std::system_category().message(EADDRINUSE));
  Tick();
  EXPECT_EQ(Status(), failed);
  EXPECT_EQ(RowState(), failed);
  // The watchdog's steps never turn it Online while the port is held.
  for (int step = 0; step < 8; ++step) {
    Tick();
    ASSERT_TRUE(Pump([] { return true; }));
    EXPECT_EQ(Edited().state(), LinkState::Failed) << step;
    EXPECT_EQ(Status(), failed) << step;
  }

  held.Release();
  ASSERT_TRUE(Pump([&] {
    Tick();
    return Edited().state() == LinkState::Online;
  }));
  Tick();
  EXPECT_EQ(Status(), NoDeviceSeenText + (ListeningOnText + std::to_string(port)));
  EXPECT_EQ(RowState(), OnlineStateText);
}

// The status under the entries takes no focus: each new one is heard once while the focus stays
// on Apply or the port, but not the one the editor opens with. Every apply's outcome is heard,
// even one that repeats the last (a second held port).
TEST_F(ProtocolSourcePanelTest, EachNewStatusIsHeardOnceAndEveryApplysOutcome) {
  AccessibleEvents events;
  Tick(3);
  ASSERT_NE(Status(), PanelStatusInitialText);
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});

  const int port = AppTestKit::FreePortPair();
  ConfigTestKit::HeldPort held(port);
  ASSERT_TRUE(held.held());
  const int other = AppTestKit::FreePortPair();
  ConfigTestKit::HeldPort heldOther(other);
  ASSERT_TRUE(heldOther.held());
  const QString failed = QString::fromStdString(
      FailedStateText + (StateReasonSeparator + std::system_category().message(EADDRINUSE)));
  ApplyPort(std::to_string(other));
  Tick(3);
  ApplyPort(std::to_string(port), Confirm::Return);
  Tick(3);
  EXPECT_EQ(events.Notifications(), (std::vector<QString>{failed, failed}));
  EXPECT_EQ(panel_->statusNotice().told(), failed);

  events.Clear();
  held.Release();
  ASSERT_TRUE(Pump([&] {
    Tick();
    return Edited().state() == LinkState::Online;
  }));
  Tick(3);
  EXPECT_EQ(events.Notifications(),
            std::vector<QString>{QString::fromStdString(NoDeviceSeenText +
                                                        (ListeningOnText + std::to_string(port)))});
}

TEST_F(ProtocolSourcePanelTest, CancelPutsTheSourceBackOnItsOwnPortAndItsRowShowsIt) {
  // How the editor moved the source before its Cancel.
  enum class Move { OkOnAHeldPort, ApplyAHeldPort, ApplyAFreePort, ApplyAPortFreedLater };
  struct Case {
    const char* what;
    Move move;
  };
  const Case cases[] = {{"OK on a held port", Move::OkOnAHeldPort},
                        {"apply a held port", Move::ApplyAHeldPort},
                        {"apply a free port", Move::ApplyAFreePort},
                        {"apply a held port that is freed", Move::ApplyAPortFreedLater}};
  const std::string failed =
      FailedStateText + (StateReasonSeparator + std::system_category().message(EADDRINUSE));
  // Nothing was applied in the fixture's editor: its Cancel restarts nothing.
  ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, CancelItemObjectName));
  ProtocolSource& source = ProfileSource(0);
  ASSERT_EQ(source.state(), LinkState::Online);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source.SeenDeviceIds() = {"4"};
    editor_ = &EditSource(0);
    panel_ = dynamic_cast<ProtocolSourcePanel*>(editor_->panel());
    ASSERT_NE(panel_, nullptr);
    const int moved = AppTestKit::FreePortPair();
    ConfigTestKit::HeldPort holder(moved);
    ASSERT_TRUE(holder.held());
    if (c.move == Move::ApplyAFreePort) holder.Release();
    UiActions::TypeText(editor_->nameEntry(), "Renamed");
    if (c.move == Move::OkOnAHeldPort) {
      UiActions::TypeText(panel_->portEntry(), std::to_string(moved));
      ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, SaveItemObjectName));
      ASSERT_FALSE(editor_->closed());
      EXPECT_EQ(Status(), failed);
    } else {
      ApplyPort(std::to_string(moved));
    }
    ASSERT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
    if (c.move == Move::ApplyAPortFreedLater) {
      holder.Release();
      ASSERT_TRUE(Pump([&] {
        Tick();
        return source.state() == LinkState::Online;
      }));
    }
    UiActions::TypeText(panel_->deviceIdEntry(), "5");
    Tick();
    // As the user sees it before the Cancel: the row follows the source to the moved port.
    EXPECT_EQ(RowPort(), std::to_string(moved));
    EXPECT_EQ(RowState(), source.StatusText());

    ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, CancelItemObjectName));
    EXPECT_EQ(platform_.navigation.TopPage(), &List());
    EXPECT_EQ(source.Name(), "S0");
    EXPECT_EQ(source.DeviceId(), "1");
    EXPECT_EQ(source.Port(), firstPort_);
    EXPECT_EQ(source.state(), LinkState::Online);
    EXPECT_TRUE(source.IsListening());
    EXPECT_EQ(source.SeenDeviceIds(), std::vector<std::string>{"4"});
    EXPECT_FALSE(ConfigTestKit::PortIsFree(firstPort_));
    holder.Release();
    EXPECT_TRUE(ConfigTestKit::PortIsFree(moved));
    Tick();
    EXPECT_EQ(RowPort(), std::to_string(firstPort_));
    EXPECT_EQ(RowState(), OnlineStateText);

    // An instrument on the source's own port is heard again.
    FakeInstrument instrument(firstPort_, false);
    EXPECT_TRUE(Pump([&] {
      instrument.SendNames("7", {"Channel1"});
      const auto& seen = source.SeenDeviceIds();
      return std::find(seen.begin(), seen.end(), "7") != seen.end();
    }));
  }
}

TEST_F(ProtocolSourcePanelTest, OkAppliesAnUnappliedPortAsApplyDoesOrStaysOpenSayingWhy) {
  const int held = AppTestKit::FreePortPair();
  ConfigTestKit::HeldPort holder(held);
  ASSERT_TRUE(holder.held());
  const std::string failed =
      FailedStateText + (StateReasonSeparator + std::system_category().message(EADDRINUSE));
  struct Case {
    std::string text;
    std::string title;    // of the alert; "" for none
    std::string message;  // of the alert, or the status a failed bind shows
    bool closes;
  };
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    const int free = AppTestKit::FreePortPair();
    const std::vector<Case> cases = {
        {std::to_string(free), "", "", true},
        {"1023", PortAlertTitle, PortRangeText, false},
        {"65536", PortAlertTitle, PortRangeText, false},
        {std::to_string(secondPort_), PortAlertTitle, PortUsedText, false},
        {"", SourceEditorAlertTitle, PortCaption + std::string(NotAWholeNumberText), false},
        {std::to_string(held), "", failed, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE("port \"" + c.text + "\" " + UiActions::NameOf(way));
      const int before = Edited().Port();
      ASSERT_TRUE(UiActions::Enter(panel_->portEntry(), c.text, way));
      ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, SaveItemObjectName));
      EXPECT_EQ(DialogTitle(), c.title);
      if (!c.title.empty()) {
        EXPECT_EQ(DialogMessage(), c.message);
        EXPECT_EQ(DialogButtons(), std::vector<std::string>{ConfirmButtonText});
        Answer(ConfirmButtonText);
        EXPECT_EQ(Edited().Port(), before);
      }
      EXPECT_EQ(editor_->closed(), c.closes);
      if (c.closes) {
        EXPECT_EQ(Edited().Port(), free);
        EXPECT_TRUE(Edited().IsListening());
        EXPECT_FALSE(ConfigTestKit::PortIsFree(free));
      } else if (c.title.empty()) {
        // The bind failed: the page shows it at once, as the apply button's next refresh does,
        // and a second OK saves the source on the port it was given.
        EXPECT_EQ(Status(), c.message);
        EXPECT_EQ(Edited().Port(), held);
        ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, SaveItemObjectName));
        EXPECT_FALSE(platform_.dialogs.HasPending()) << DialogMessage();
        EXPECT_TRUE(editor_->closed());
        EXPECT_EQ(Edited().Port(), held);
        EXPECT_EQ(Edited().state(), LinkState::Failed);
      }
      if (!editor_->closed()) {
        ASSERT_TRUE(UiActions::ClickToolbarItem(*editor_, CancelItemObjectName));
      }
      editor_ = &EditSource(0);
      panel_ = dynamic_cast<ProtocolSourcePanel*>(editor_->panel());
      ASSERT_NE(panel_, nullptr);
    }
  }
}

}  // namespace
