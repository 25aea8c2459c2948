// The main display page over real profile files, real sources on free ports and real widgets, with
// the manual clock, dispatch queue and scripted dialogs of the platform's test kit.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "config/ScreenLayoutEditorPage.h"
#include "config/SourceListPage.h"
#include "display/ColumnsPaneContainer.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/HubMessages.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/RowsPaneContainer.h"
#include "display/ScreenEditedResult.h"
#include "display/UniformPaneContainer.h"
#include "link/DataSource.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/services/FramePacer.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tools/FakeInstrument.h"

using namespace std::chrono_literals;
using AppTestKit::ScreenXml;

namespace {

class MainDisplayPageTest : public QtTestBase {
 protected:
  std::filesystem::path Folder() const { return std::filesystem::path(dir_.path().toStdString()); }

  MainDisplayPage& Start(AppTestKit::ProfileFixture fixture) {
    if (fixture.port == 0) fixture.port = AppTestKit::FreePortPair();
    AppTestKit::WriteProfile(Folder(), fixture);
    page_ = std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());
    return *page_;
  }
  // Three one-tile screens named A, B and C.
  static std::string ThreeScreens() {
    return ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "0") + ScreenXml("S2", "C", "0");
  }

  // What the status line shows from the next frame on.
  std::string Status() const {
    FramePacer::RunFrameNow();
    return page_->statusLine().label().shownText().toStdString();
  }
  // The status line's link state as a screen reader hears it.
  std::string StatusWords() const {
    return ScreenReader::Hear(page_->statusLine().label()).value.toStdString();
  }
  Color StatusBackground() const {
    return WidgetColors::BackgroundColor(page_->statusLine().label());
  }
  std::string File() const { return AppTestKit::ReadText(AppTestKit::ProfilePath(Folder())); }
  DataSource& Source() const { return *page_->profile().Sources().at(0); }
  DisplayElement& FirstElement(int screen) const {
    return *page_->Screen(screen)->panes().at(0)->elements().at(0);
  }
  std::vector<std::string> ScreenNames() const {
    std::vector<std::string> names;
    for (const auto& screen : page_->screens()) names.push_back(screen->name());
    return names;
  }
  std::vector<int> ShownScreens() const {
    std::vector<int> shown;
    for (int i = 0; i < page_->ScreenCount(); ++i) {
      if (!page_->Screen(i)->isHidden()) shown.push_back(i);
    }
    return shown;
  }
  // The messages of the pending dialogs, oldest first.
  std::vector<std::string> DialogMessages() const {
    std::vector<std::string> messages;
    for (const DialogRequest& request : platform_.dialogs.pending()) {
      messages.push_back(request.message);
    }
    return messages;
  }
  int SectionCount(const std::string& text) const {
    int count = 0;
    for (std::size_t at = File().find(text); at != std::string::npos;
         at = File().find(text, at + 1)) {
      ++count;
    }
    return count;
  }

  QTemporaryDir dir_;
  TestPlatform platform_;
  std::unique_ptr<MainDisplayPage> page_;
};

std::string Decorated(const std::string& title) {
  return TitlePrefixText + title + TitleSuffixText;
}

TEST_F(MainDisplayPageTest, StartsTheStoredScreenWithOneTimerAndKeepsOneOnEveryRun) {
  MainDisplayPage& page = Start({.currentScreen = 1, .screens = ThreeScreens()});

  EXPECT_TRUE(page.running());
  EXPECT_EQ(ShownScreens(), std::vector<int>{1});
  EXPECT_EQ(Status(), std::string("B") + StatusNameSeparator + "Default" + StatusSuffixText);
  EXPECT_EQ(page.statusLine().titleText(), Status());
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);

  // A second run replaces the timer: one watchdog step per period, never two.
  page.Run(true);
  page.Run(true);
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);
  EXPECT_EQ(platform_.timer.Advance(500ms), 1);
  EXPECT_EQ(Source().retries(), 1);
}

TEST_F(MainDisplayPageTest, EveryControlOfTheWindowAndEveryToolbarItemIsNamed) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  platform_.navigation.SetRootPage(page);
  ASSERT_NE(platform_.navigation.Window()->findChild<CanvasView*>(ElementCanvasObjectName),
            nullptr);
  EXPECT_EQ(ControlNames::Unnamed(*platform_.navigation.Window()), std::vector<std::string>{});
}

TEST_F(MainDisplayPageTest, ClientTagHoldsOnlyLettersAndDigitsAndNeverChanges) {
  MainDisplayPage& page = Start({});
  const std::string tag = page.clientTag();
  ASSERT_FALSE(tag.empty());
  EXPECT_TRUE(std::all_of(tag.begin(), tag.end(), [](unsigned char c) {
    return std::isalnum(c) != 0;
  })) << tag;
  page.Run(true);
  EXPECT_EQ(page.clientTag(), tag);
}

TEST_F(MainDisplayPageTest, WithoutAutoStartTheSourceListOpensAndTheDisplayRunsWhenItCloses) {
  MainDisplayPage& page = Start({.autoStart = false});
  EXPECT_FALSE(page.running());
  EXPECT_FALSE(page.TimerActive());
  EXPECT_EQ(platform_.navigation.TopPage(), &PageWiring::Of(page).sourceListPage());
  EXPECT_EQ(Source().state(), LinkState::Online);  // restarted for the source list

  ASSERT_TRUE(
      UiActions::ClickToolbarItem(PageWiring::Of(page).sourceListPage(), CancelItemObjectName));
  EXPECT_TRUE(page.running());
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_EQ(ShownScreens(), std::vector<int>{0});

  // The sources command stops the display the same way, and it comes back.
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, SourcesItemObjectName));
  EXPECT_FALSE(page.running());
  EXPECT_FALSE(page.TimerActive());
  EXPECT_EQ(platform_.navigation.TopPage(), &PageWiring::Of(page).sourceListPage());
  ASSERT_TRUE(
      UiActions::ClickToolbarItem(PageWiring::Of(page).sourceListPage(), SaveItemObjectName));
  EXPECT_TRUE(page.running());
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);
}

TEST_F(MainDisplayPageTest, StatusLineBlinksWithEveryValueListAndShowsAMessageForTwentyLists) {
  MainDisplayPage& page = Start({});
  const std::string title = page.statusLine().titleText();

  page.Pulse(Source());
  EXPECT_EQ(Status(), Decorated(title));
  page.Pulse(Source());
  EXPECT_EQ(Status(), title);

  page.ShowMessage("Pump 3");
  EXPECT_EQ(page.lastMessage(), "Pump 3");
  for (int list = 1; list <= MessageListCount; ++list) {
    page.Pulse(Source());
    const std::string expected =
        list % 2 == 1 ? MessagePrefixText + std::string("Pump 3") + MessageSuffixText : "Pump 3";
    EXPECT_EQ(Status(), expected) << "list " << list;
  }
  page.Pulse(Source());
  EXPECT_EQ(Status(), Decorated(title));
  EXPECT_TRUE(page.statusLine().transientMessage().empty());
}

// Lists go on to hidden screens only as a note of their source, yet whichever way the screens
// change, a screen shows its source's latest list when shown, and a value by name that came after
// a list stays shown until the next list.
TEST_F(MainDisplayPageTest, HiddenScreensTakeNoListButShowTheLatestWheneverTheyAreShown) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  DataSource& source = Source();
  source.OnReceive(FakeInstrument::NamesSentence("1", {"Channel1"}));
  double sent = 0;
  const auto sendLists = [&](int count) {
    for (int i = 0; i < count; ++i) source.OnReceive(FakeInstrument::ValuesSentence("1", {++sent}));
  };
  sendLists(3);
  EXPECT_EQ(FirstElement(0).value(), 3);
  const double hiddenBefore = FirstElement(1).value();
  sendLists(5);
  EXPECT_EQ(FirstElement(0).value(), 8);
  EXPECT_EQ(FirstElement(1).value(), hiddenBefore);  // no work for a hidden screen

  // Shown, hidden again and shown again, with lists between each step.
  page.ShowScreen(1);
  EXPECT_EQ(FirstElement(1).value(), 8);
  sendLists(2);
  EXPECT_EQ(FirstElement(1).value(), 10);
  page.ShowScreen(0);
  sendLists(4);
  EXPECT_EQ(FirstElement(0).value(), 14);
  page.ShowScreen(1);
  EXPECT_EQ(FirstElement(1).value(), 14);

  // A value by name after a list, on a hidden screen, is the one it shows; the next list wins.
  page.ShowScreen(0);
  sendLists(1);
  page.DeliverValue("Channel1", "99", 99);
  page.ShowScreen(2);
  EXPECT_EQ(FirstElement(2).value(), 99);
  sendLists(1);
  EXPECT_EQ(FirstElement(2).value(), 16);
  page.ShowScreen(1);
  EXPECT_EQ(FirstElement(1).value(), 16);

  // A value by name reaching a hidden screen, then a list: the list is the later one.
  sendLists(2);
  page.DeliverValue("Channel1", "77", 77);
  sendLists(1);
  page.ShowScreen(2);
  EXPECT_EQ(FirstElement(2).value(), 19);
}

// A text list reacts to every list (records, the status line) also on a hidden screen.
TEST_F(MainDisplayPageTest, AHiddenScreenWithATextListTakesEveryList) {
  std::string textListScreen = ScreenXml("S1", "B", "0");
  const std::string tile = "kind=\"0\" decimals";
  textListScreen.replace(textListScreen.find(tile), tile.size(), "kind=\"18\" decimals");
  Start({.screens = ScreenXml("S0", "A", "0") + textListScreen});
  ASSERT_EQ(ShownScreens(), std::vector<int>{0});
  DataSource& source = Source();
  source.OnReceive(FakeInstrument::NamesSentence("1", {"Channel1"}));
  for (int list = 1; list <= 5; ++list) {
    source.OnReceive(FakeInstrument::ValuesSentence("1", {list * 1.0}));
    EXPECT_EQ(FirstElement(1).value(), list);
  }
}

TEST_F(MainDisplayPageTest, StatusLineTurnsToTheAlertColourWhenASourceFails) {
  MainDisplayPage& page = Start({});

  platform_.timer.Advance(500ms);
  EXPECT_EQ(StatusBackground(), NormalStatusColor);
  EXPECT_EQ(WidgetColors::TextColor(page.statusLine().label()), DefaultFillColor);
  EXPECT_EQ(StatusWords(), OnlineStateText);

  // No datagram for more ticks than the retry limit: the link fails.
  platform_.timer.Advance(2500ms);
  EXPECT_EQ(Source().state(), LinkState::Failed);
  EXPECT_EQ(StatusBackground(), AlertColor);
  EXPECT_EQ(StatusWords(), FailedStateText);

  // A transient message keeps its text, but a failed link still shows the alert colour.
  page.ShowMessage("Note");
  platform_.timer.Advance(500ms);
  EXPECT_EQ(StatusBackground(), AlertColor);
  EXPECT_EQ(WidgetColors::TextColor(page.statusLine().label()), DefaultTextColor);

  // With every link alive, the message shows in its own colour.
  page.Run(true);
  platform_.timer.Advance(500ms);
  EXPECT_EQ(Source().state(), LinkState::Online);
  EXPECT_EQ(StatusBackground(), MessageColor);
  EXPECT_EQ(WidgetColors::TextColor(page.statusLine().label()), DefaultTextColor);
}

// Wherever the focus is, a reader hears a link fail and come back, once each, on a locked display
// (whose status line shows only while a link has failed) as on an unlocked one; its "read status
// bar" command reads the line with the state in words.
TEST_F(MainDisplayPageTest, AReaderHearsALinkFailAndComeBackOnceAndReadsTheStatusLine) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "locked" : "unlocked");
    MainDisplayPage& page = Start({.locked = locked});
    platform_.navigation.SetRootPage(page);
    platform_.navigation.Window();  // the frame a reader finds the status bar in
    QWidget& tile = FirstElement(0).canvasView();
    AccessibleEvents events;
    platform_.timer.Advance(500ms);
    EXPECT_EQ(events.Notifications(), std::vector<QString>{});  // links that come up: no news
    platform_.timer.Advance(2500ms);
    ASSERT_EQ(Source().state(), LinkState::Failed);
    const ScreenReader::Heard line = ScreenReader::ReadStatusBar(tile);
    EXPECT_EQ(line.label.toStdString(), page.statusLine().titleText());
    EXPECT_EQ(line.role, "status bar");
    EXPECT_EQ(line.value, FailedStateText);
    page.Run(true);
    platform_.timer.Advance(1000ms);
    ASSERT_EQ(Source().state(), LinkState::Online);
    EXPECT_EQ(events.Notifications(), (std::vector<QString>{FailedStateText, OnlineStateText}));
    EXPECT_EQ(ScreenReader::ReadStatusBar(tile).value, OnlineStateText);
    page_.reset();
  }
}

// A value list at 200 per second for three seconds: the focused tile tells its changed value at
// most once a second, each time the value it shows then, and its last value once the lists stop;
// the other tiles tell nothing, and neither does a tile without the focus.
TEST_F(MainDisplayPageTest, TheFocusedTileTellsItsChangedValueAtMostOnceASecond) {
  MainDisplayPage& page = Start({});
  platform_.navigation.SetRootPage(page);
  QWidget* window = platform_.navigation.Window();
  window->resize(800, 600);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  DataSource& source = Source();
  source.OnReceive(
      FakeInstrument::NamesSentence("1", {"Channel1", "Channel2", "Channel3", "Channel4"}));
  DisplayElement& tile = FirstElement(0);
  ASSERT_EQ(tile.channelName(), "Channel1");
  tile.canvasView().setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(tile.canvasView().hasFocus());
  const ScreenReader::Heard heard = ScreenReader::Hear(tile.canvasView());
  EXPECT_EQ(heard.label, "Channel1");
  EXPECT_EQ(heard.value.toStdString(), tile.text());

  // The values the tiles told, each with the clock's time then.
  struct Told {
    std::chrono::milliseconds at;
    AccessibleEvents::Event event;
  };
  std::vector<Told> told;
  AccessibleEvents events;
  const auto advance = [&] {
    platform_.timer.Advance(100ms);
    for (const AccessibleEvents::Event& event : events.Of(QAccessible::DescriptionChanged)) {
      if (event.object == ElementCanvasObjectName) told.push_back({platform_.timer.Now(), event});
    }
    events.Clear();
  };
  double sent = 0;
  const auto sendFor = [&](std::chrono::milliseconds span) {
    for (auto passed = 0ms; passed < span; passed += 100ms) {
      for (int i = 0; i < 20; ++i) {
        ++sent;
        source.OnReceive(FakeInstrument::ValuesSentence("1", {sent, -sent, sent * 2, 0}));
      }
      advance();
    }
  };
  sendFor(3000ms);
  const std::size_t whileSending = told.size();
  EXPECT_GE(whileSending, 2u);
  EXPECT_LE(whileSending, 3u);
  // Lists still come, the value stands still: nothing to tell.
  const auto steady = [&](std::chrono::milliseconds span) {
    for (auto passed = 0ms; passed < span; passed += 100ms) {
      source.OnReceive(FakeInstrument::ValuesSentence("1", {sent, -sent, sent * 2, 0}));
      advance();
    }
  };
  steady(3000ms);
  ASSERT_EQ(told.size(), whileSending + 1);
  EXPECT_EQ(told.back().event.value.toStdString(), tile.text());
  QString last;
  for (std::size_t i = 0; i < told.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(told[i].event.name, "Channel1");
    EXPECT_NE(told[i].event.value, last);
    last = told[i].event.value;
    if (i > 0) {
      EXPECT_GE(told[i].at - told[i - 1].at, 1000ms);
    }
  }

  // Without the focus, no tile tells anything.
  tile.canvasView().clearFocus();
  told.clear();
  sendFor(2000ms);
  steady(1000ms);
  EXPECT_TRUE(told.empty());
}

TEST_F(MainDisplayPageTest, CurrentScreenOutOfRangeHidesEveryScreenAndIsStoredAgain) {
  MainDisplayPage& page =
      Start({.currentScreen = 5, .screens = ScreenXml("S0", "A", "0") + ScreenXml("S1", "B", "0")});
  EXPECT_TRUE(ShownScreens().empty());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(page.currentScreen(), 5);
  EXPECT_NE(File().find("currentScreen=\"5\""), std::string::npos);

  // With no screen below it, the status line still stands at the top of the page.
  Artifacts::Render(page, QSize(800, 480));
  const QLabel& status = page.statusLine().label();
  EXPECT_EQ(status.mapTo(&page, QPoint(0, 0)).y(), 0);
  EXPECT_GT(status.height(), 0);
  EXPECT_LT(status.height(), 100);
}

TEST_F(MainDisplayPageTest, AScreenWithoutAKindShowsItsPanesOnEveryStartAndKeepsItsSection) {
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start == 1) {
      Start({.screens = ScreenXml("S0", "A", "")});
    } else {
      page_ =
          std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());
    }
    EXPECT_EQ(page_->Screen(0)->panes().size(), 1u);
    EXPECT_EQ(FirstElement(0).channelName(), "Channel1");
    EXPECT_EQ(File().find("<S0 name=\"A\" kind="), std::string::npos);
    EXPECT_NE(File().find("<S0 name=\"A\">"), std::string::npos);
  }
}

TEST_F(MainDisplayPageTest, PreviousAndNextWrapAround) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  page.PreviousScreen();
  EXPECT_EQ(ShownScreens(), std::vector<int>{2});
  page.NextScreen();
  EXPECT_EQ(ShownScreens(), std::vector<int>{0});
  page.NextScreen();
  EXPECT_EQ(ShownScreens(), std::vector<int>{1});
  EXPECT_NE(File().find("currentScreen=\"1\""), std::string::npos);
}

// The status line's new title is what the user hears of a change of the shown screen, once, with
// the focus staying on Next, Go to… or the menu; a display that starts tells its focus instead,
// and a screen chosen again changes nothing.
TEST_F(MainDisplayPageTest, AChangeOfTheShownScreenIsHeardAsTheNewTitleOnce) {
  AccessibleEvents events;
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  ASSERT_TRUE(page.running());
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});
  const auto title = [&page] { return QString::fromStdString(page.statusLine().titleText()); };
  std::vector<QString> heard;
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, NextScreenItemObjectName));
  heard.push_back(title());
  page.PreviousScreen();
  heard.push_back(title());
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ChooseScreenItemObjectName));
  ASSERT_TRUE(platform_.dialogs.AnswerIndex(page.currentScreen()));
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ChooseScreenItemObjectName));
  ASSERT_TRUE(platform_.dialogs.AnswerIndex(2));
  heard.push_back(title());
  page.DeleteScreen();
  ASSERT_TRUE(platform_.dialogs.Answer(AcceptButtonText));
  heard.push_back(title());
  EXPECT_EQ(heard[0].toStdString(),
            "B" + std::string(StatusNameSeparator) + page.profile().Name() + StatusSuffixText);
  EXPECT_EQ(events.Notifications(), heard);
}

// A message in place of the title is heard when it appears, not with every list that repeats
// it, and not while a page covers the display; the colour set the tiles change to is heard too.
TEST_F(MainDisplayPageTest, AMessageAndAColourSetAreHeardOncePerChange) {
  MainDisplayPage& page = Start({});
  AccessibleEvents events;
  for (int list = 0; list < 3; ++list) {
    page.ShowMessage("Pump 3");
    page.Pulse(Source());
  }
  page.ShowMessage("Pump 3 Valve");
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  EXPECT_EQ(
      events.Notifications(),
      (std::vector<QString>{"Pump 3", "Pump 3 Valve", SecondaryColorSetText, PrimaryColorSetText}));
  events.Clear();
  platform_.navigation.SetRootPage(page);
  page.OnSourcesClicked();
  ASSERT_NE(platform_.navigation.TopPage(), &page);
  page.ShowMessage("Pump 4");
  EXPECT_EQ(events.Notifications(), std::vector<QString>{});
}

TEST_F(MainDisplayPageTest, StepsFromAStoredIndexAtTheEndsOfTheIntegerRangeNeverOverflow) {
  struct Case {
    int stored;
    bool next;
    int shown;
  };
  const Case cases[] = {
      {std::numeric_limits<int>::max(), true, 0},
      {std::numeric_limits<int>::min(), false, 2},
      {std::numeric_limits<int>::max(), false, std::numeric_limits<int>::max() - 1},
      {std::numeric_limits<int>::min(), true, std::numeric_limits<int>::min() + 1},
  };
  for (const Case& c : cases) {
    MainDisplayPage& page = Start({.currentScreen = c.stored, .screens = ThreeScreens()});
    ASSERT_EQ(page.currentScreen(), c.stored);
    if (c.next) {
      page.NextScreen();
    } else {
      page.PreviousScreen();
    }
    EXPECT_EQ(page.currentScreen(), c.shown) << c.stored << " " << c.next;
    EXPECT_NE(File().find("currentScreen=\"" + std::to_string(c.shown) + "\""), std::string::npos);
    page_.reset();
  }
}

TEST_F(MainDisplayPageTest, GoToShowsTheScreenAtThePickedPositionWhateverItsName) {
  // Two screens share a name and one is named like the sheet's cancel button.
  const std::vector<std::string> names{"A", "B", "A", CancelButtonText};
  for (int picked = 0; picked < static_cast<int>(names.size()); ++picked) {
    MainDisplayPage& page =
        Start({.currentScreen = 1,
               .screens = ScreenXml("S0", names[0], "0") + ScreenXml("S1", names[1], "0") +
                          ScreenXml("S2", names[2], "0") + ScreenXml("S3", names[3], "0")});

    ASSERT_TRUE(UiActions::ClickToolbarItem(page, ChooseScreenItemObjectName));
    ASSERT_TRUE(platform_.dialogs.HasPending());
    EXPECT_EQ(platform_.dialogs.Front().title, ChooseScreenTitle);
    std::vector<std::string> buttons = names;
    buttons.push_back(CancelButtonText);
    EXPECT_EQ(platform_.dialogs.Front().buttons, buttons);
    ASSERT_TRUE(platform_.dialogs.AnswerIndex(picked));
    EXPECT_EQ(ShownScreens(), std::vector<int>{picked}) << "picked " << picked;
    EXPECT_EQ(page.currentScreen(), picked);
    page_.reset();
  }
}

TEST_F(MainDisplayPageTest, CancellingGoToShowsNoScreen) {
  MainDisplayPage& page =
      Start({.currentScreen = 1,
             .screens = ScreenXml("S0", CancelButtonText, "0") + ScreenXml("S1", "B", "0")});

  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ChooseScreenItemObjectName));
  // The cancel button is the sheet's last, though the first has its text too.
  ASSERT_TRUE(platform_.dialogs.Accept());
  EXPECT_EQ(ShownScreens(), std::vector<int>{1});
  EXPECT_EQ(page.currentScreen(), 1);
}

TEST_F(MainDisplayPageTest, DeletingTheShownSecondOfThreeShowsTheNewLastScreen) {
  MainDisplayPage& page = Start({.currentScreen = 1, .screens = ThreeScreens()});

  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ScreensItemObjectName));
  ASSERT_TRUE(platform_.dialogs.Answer(DeleteScreenText));
  ASSERT_EQ(DialogMessages(), std::vector<std::string>{DeleteScreenQuestionText});
  ASSERT_TRUE(platform_.dialogs.Answer(RejectButtonText));
  EXPECT_EQ(page.ScreenCount(), 3);

  page.DeleteScreen();
  ASSERT_TRUE(platform_.dialogs.Answer(AcceptButtonText));
  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(ShownScreens(), std::vector<int>{1});
  EXPECT_EQ(SectionCount("<S1"), 0);
  EXPECT_EQ(SectionCount("<S2"), 1);
}

TEST_F(MainDisplayPageTest, TheOnlyScreenIsNeverDeleted) {
  MainDisplayPage& page = Start({});
  page.DeleteScreen();
  ASSERT_TRUE(platform_.dialogs.HasPending());
  EXPECT_EQ(platform_.dialogs.Front().title, ConfirmTitleText);
  EXPECT_EQ(platform_.dialogs.Front().message, LastScreenText);
  ASSERT_TRUE(platform_.dialogs.Answer(AcknowledgeButtonText));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(page.ScreenCount(), 1);
}

TEST_F(MainDisplayPageTest, CancelInTheScreenMenuChangesNothing) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ScreensItemObjectName));
  EXPECT_EQ(platform_.dialogs.Front().buttons,
            (std::vector<std::string>{NewScreenText, EditScreenText, DeleteScreenText,
                                      CancelButtonText}));
  ASSERT_TRUE(platform_.dialogs.Answer(CancelButtonText));
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_EQ(page.ScreenCount(), 3);
}

TEST_F(MainDisplayPageTest, ColourSetPressedTwiceReturnsToThePrimarySet) {
  MainDisplayPage& page = Start({});
  EXPECT_EQ(page.colorSetItem().text().toStdString(), SecondaryColorSetText);

  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  EXPECT_FALSE(page.primaryColorSet());
  EXPECT_FALSE(FirstElement(0).primaryColorSet());
  EXPECT_EQ(page.colorSetItem().text().toStdString(), PrimaryColorSetText);

  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  EXPECT_TRUE(page.primaryColorSet());
  EXPECT_TRUE(FirstElement(0).primaryColorSet());
  EXPECT_EQ(page.colorSetItem().text().toStdString(), SecondaryColorSetText);
}

TEST_F(MainDisplayPageTest, LoadingAProfileReturnsToThePrimarySetButKeepsTheItemText) {
  MainDisplayPage& page = Start({});
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  page.LoadProfile(page.profile());
  EXPECT_TRUE(page.primaryColorSet());
  EXPECT_TRUE(FirstElement(0).primaryColorSet());
  EXPECT_EQ(page.colorSetItem().text().toStdString(), PrimaryColorSetText);
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, ColorSetItemObjectName));
  EXPECT_FALSE(page.primaryColorSet());
  EXPECT_EQ(page.colorSetItem().text().toStdString(), PrimaryColorSetText);
}

TEST_F(MainDisplayPageTest, LockHidesToolbarAndStatusLineAndAnElementUnlocksOnConfirmation) {
  MainDisplayPage& page = Start({});

  ASSERT_TRUE(UiActions::ClickToolbarItem(page, LockItemObjectName));
  ASSERT_EQ(DialogMessages(), std::vector<std::string>{LockInfoText});
  EXPECT_FALSE(page.locked());  // the lock waits for the information to be read
  ASSERT_TRUE(platform_.dialogs.Answer(AlertButtonText));
  EXPECT_TRUE(page.locked());
  EXPECT_FALSE(page.NavigationBarVisible());
  EXPECT_TRUE(page.statusLine().label().isHidden());
  EXPECT_NE(File().find("locked=\"1\""), std::string::npos);

  // A transient message shows the status line on a locked page.
  page.ShowMessage("Alarm");
  EXPECT_FALSE(page.statusLine().label().isHidden());
  page.ShowMessage("");
  EXPECT_TRUE(page.statusLine().label().isHidden());

  // Every other event of the second gesture asks; reject keeps the lock.
  CanvasView& canvas = FirstElement(0).canvasView();
  canvas.InjectSecondGesture();
  ASSERT_EQ(DialogMessages(), std::vector<std::string>{UnlockQuestionText});
  ASSERT_TRUE(platform_.dialogs.Answer(RejectButtonText));
  EXPECT_TRUE(page.locked());
  canvas.InjectSecondGesture();
  EXPECT_FALSE(platform_.dialogs.HasPending());
  canvas.InjectSecondGesture();
  ASSERT_TRUE(platform_.dialogs.Answer(AcceptButtonText));
  EXPECT_FALSE(page.locked());
  EXPECT_TRUE(page.NavigationBarVisible());
  EXPECT_FALSE(page.statusLine().label().isHidden());
  EXPECT_NE(File().find("locked=\"0\""), std::string::npos);
}

TEST_F(MainDisplayPageTest, ALockedPageShowsTheStatusLineWhileTheLinkHasFailed) {
  const int port = AppTestKit::FreePortPair();
  MainDisplayPage& page = Start({.port = port});
  platform_.navigation.SetRootPage(page);
  QWidget* window = platform_.navigation.Window();
  window->resize(800, 600);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  ASSERT_TRUE(UiActions::ClickToolbarItem(page, LockItemObjectName));
  ASSERT_TRUE(platform_.dialogs.Answer(AlertButtonText));
  const QLabel& line = page.statusLine().label();

  auto instrument = std::make_unique<FakeInstrument>(port, false);
  // One watchdog step after a datagram of the instrument has arrived.
  const auto liveStep = [&] {
    ASSERT_GT(instrument->SendValues("1", {1.0}), 0);
    ASSERT_TRUE(WaitUntil([&] {
      platform_.dispatch.RunPending();
      return Source().retries() == 0;
    }));
    platform_.timer.Advance(500ms);
  };
  for (int i = 0; i < 3; ++i) liveStep();
  EXPECT_EQ(Source().state(), LinkState::Online);
  EXPECT_FALSE(line.isVisible());

  // The instrument stops: within the watchdog time the line is on screen in the alert colour,
  // while the page stays locked.
  instrument.reset();
  for (int step = 0; step <= Source().maxRetries() && !line.isVisible(); ++step) {
    platform_.timer.Advance(500ms);
  }
  EXPECT_EQ(Source().state(), LinkState::Failed);
  EXPECT_TRUE(line.isVisible());
  EXPECT_GT(line.height(), 0);
  EXPECT_EQ(StatusBackground(), AlertColor);
  EXPECT_TRUE(page.locked());
  EXPECT_FALSE(page.NavigationBarVisible());
  // A message withdrawn while the link is still down leaves the line up.
  page.ShowMessage("Alarm");
  page.ShowMessage("");
  EXPECT_TRUE(line.isVisible());

  // The instrument runs again: the line goes with the next watchdog step.
  instrument = std::make_unique<FakeInstrument>(port, false);
  liveStep();
  EXPECT_EQ(Source().state(), LinkState::Online);
  EXPECT_FALSE(line.isVisible());
}

TEST_F(MainDisplayPageTest, ARunAppliesTheStoredLock) {
  MainDisplayPage& page = Start({.locked = true});
  EXPECT_TRUE(page.locked());
  EXPECT_FALSE(page.NavigationBarVisible());
  EXPECT_TRUE(page.statusLine().label().isHidden());
  // Loading a profile unlocks the page's flag until the next run applies the stored one.
  page.LoadProfile(page.profile());
  EXPECT_FALSE(page.locked());
  page.Run(true);
  EXPECT_TRUE(page.locked());
}

TEST_F(MainDisplayPageTest, ScreenSectionsWithUnreadableKindsAreArrangedUniformAndReported) {
  MainDisplayPage& page =
      Start({.screens = ScreenXml("S0", "Bad", "x") + ScreenXml("S1", "Missing", "") +
                        ScreenXml("S2", "Rows", "1") + "<!-- a note -->"});
  ASSERT_EQ(page.ScreenCount(), 3);
  EXPECT_NE(dynamic_cast<UniformPaneContainer*>(page.Screen(0)), nullptr);
  EXPECT_NE(dynamic_cast<UniformPaneContainer*>(page.Screen(1)), nullptr);
  EXPECT_NE(dynamic_cast<RowsPaneContainer*>(page.Screen(2)), nullptr);
  EXPECT_TRUE(page.running());

  const std::vector<std::string> messages = DialogMessages();
  ASSERT_EQ(messages.size(), 2u);
  for (const std::string& message : messages) {
    EXPECT_EQ(message.rfind(ScreenLoadErrorText, 0), 0u) << message;
  }
  EXPECT_EQ(platform_.dialogs.Front().title, ErrorAlertTitle);
}

TEST_F(MainDisplayPageTest, AnUnreadableProfileIsReportedAndKept) {
  AppTestKit::WriteProfile(Folder(), {.port = AppTestKit::FreePortPair()});
  {
    std::ofstream broken(AppTestKit::ProfilePath(Folder()));
    broken << "<Config autoStart=\"1\"><Sources>";
  }
  page_ = std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());

  ASSERT_TRUE(platform_.dialogs.HasPending());
  EXPECT_EQ(platform_.dialogs.Front().title, ErrorAlertTitle);
  EXPECT_NE(platform_.dialogs.Front().message.find(ProfileUnreadableText), std::string::npos)
      << platform_.dialogs.Front().message;
  bool kept = false;
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    if (entry.path().filename().string().find(UnreadableFileSuffix) != std::string::npos) {
      kept = AppTestKit::ReadText(entry.path()).find("<Sources>") != std::string::npos;
    }
  }
  EXPECT_TRUE(kept);
  // The default profile stands in its place.
  EXPECT_EQ(page_->ScreenCount(), 1);
  EXPECT_EQ(page_->profile().Sources().size(), 1u);
}

TEST_F(MainDisplayPageTest, AnUnreadableProfileIndexIsReportedAndReplaced) {
  AppTestKit::WriteProfile(Folder(), {.port = AppTestKit::FreePortPair()});
  {
    std::ofstream broken(Folder() / ProfileIndexFileName);
    broken << "<Config current=";
  }
  page_ = std::make_unique<MainDisplayPage>(platform_.Services(), Folder(), PageWiring::Maker());

  ASSERT_TRUE(platform_.dialogs.HasPending());
  EXPECT_EQ(platform_.dialogs.Front().title, ErrorAlertTitle);
  EXPECT_NE(platform_.dialogs.Front().message.find(ProfileIndexUnreadableText), std::string::npos)
      << platform_.dialogs.Front().message;
  EXPECT_EQ(page_->profile().Name(), DefaultProfileName);
  EXPECT_EQ(page_->ScreenCount(), 1);
}

TEST_F(MainDisplayPageTest, EditingOpensTheLayoutEditorOnceForTheShownScreen) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  // Even with a second screen visible by mistake, the editor opens once, for the first of them.
  page.Screen(2)->show();
  page.EditScreen();
  page.EditScreen();
  ASSERT_EQ(platform_.navigation.ModalStack(),
            std::vector<Page*>{&PageWiring::Of(page).layoutEditorPage()});
  EXPECT_EQ(PageWiring::Of(page).layoutEditorPage().screen(), page.Screen(0));
  EXPECT_FALSE(platform_.dialogs.HasPending());
}

TEST_F(MainDisplayPageTest, ScreenEditedMessagesShowSaveOrRemoveTheScreen) {
  MainDisplayPage& page = Start({.screens = ThreeScreens()});
  Page editor;

  ScreenEditedResult saved{page.Screen(0), ScreenEditedResult::NewScreenSaved};
  platform_.hub.Send(ScreenEditedMessage, editor, saved);
  EXPECT_EQ(ShownScreens(), std::vector<int>{2});

  // A screen that is not the page's is left alone.
  PaneContainer* foreign = nullptr;
  platform_.hub.Send(ScreenEditedMessage, editor,
                     ScreenEditedResult{foreign, ScreenEditedResult::NewScreenAbandoned});
  EXPECT_EQ(page.ScreenCount(), 3);

  platform_.hub.Send(ScreenEditedMessage, editor,
                     ScreenEditedResult{page.Screen(1), ScreenEditedResult::NewScreenAbandoned});
  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(SectionCount("<S1"), 0);
}

TEST_F(MainDisplayPageTest, SourcesSavedMessageSavesAndRunsTheDisplay) {
  MainDisplayPage& page = Start({.autoStart = false});
  Source().SetName("Saved");
  Page sourceList;
  platform_.hub.Send(SourcesSavedMessage, sourceList);
  EXPECT_TRUE(page.running());
  EXPECT_TRUE(page.TimerActive());
  EXPECT_NE(File().find("<Saved "), std::string::npos);
}

TEST_F(MainDisplayPageTest, SourcesCancelledMessageRunsTheDisplayAndWritesNothing) {
  MainDisplayPage& page = Start({.autoStart = false});
  const std::string before = File();
  Source().SetName("Unsaved");
  Page sourceList;
  platform_.hub.Send(SourcesCancelledMessage, sourceList);
  EXPECT_TRUE(page.running());
  EXPECT_TRUE(page.TimerActive());
  EXPECT_TRUE(Source().IsRunning());
  EXPECT_EQ(File(), before);
}

TEST_F(MainDisplayPageTest, AProfileThatCannotBeSavedIsReportedAndTheDisplayRunsAnyway) {
  MainDisplayPage& page = Start({.autoStart = false});
  ASSERT_TRUE(
      UiActions::ClickToolbarItem(PageWiring::Of(page).sourceListPage(), CancelItemObjectName));
  Source().SetName("not a name");
  platform_.hub.Send(SourcesSavedMessage, PageWiring::Of(page).sourceListPage());
  ASSERT_TRUE(platform_.dialogs.HasPending());
  EXPECT_EQ(platform_.dialogs.Front().title, ErrorAlertTitle);
  EXPECT_NE(platform_.dialogs.Front().message.find(InvalidSourceNameText), std::string::npos);
  EXPECT_TRUE(page.running());
  EXPECT_EQ(platform_.timer.ActiveCount(), 1);
}

TEST_F(MainDisplayPageTest, ReplacingTheSecondOfThreeScreensPutsItLast) {
  MainDisplayPage& page = Start({.currentScreen = 1, .screens = ThreeScreens()});
  std::unique_ptr<PaneContainer> copy = page.Screen(1)->CopyAsKind(2);
  copy->SetName("B2");
  page.ReplaceScreen(*page.Screen(1), std::move(copy));

  EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"A", "C", "B2"}));
  EXPECT_NE(dynamic_cast<ColumnsPaneContainer*>(page.Screen(2)), nullptr);
  EXPECT_EQ(page.currentScreen(), 1);
  EXPECT_FALSE(page.Screen(2)->detached());
  const std::string file = File();
  EXPECT_LT(file.find("<S2"), file.find("name=\"B2\""));
  EXPECT_EQ(page.Screen(2)->section().parent(), page.profile().screensSection());
}

TEST_F(MainDisplayPageTest, ShowingAScreenSendsItsOrientationAndPreviewsArePassedOn) {
  std::vector<std::string> received;
  std::vector<Subscription> subscriptions;
  for (const auto* message :
       {&ForceLandscapeMessage, &ForcePortraitMessage, &ReleaseOrientationMessage}) {
    subscriptions.push_back(platform_.hub.Subscribe(
        *message, [&received, message](MainDisplayPage&) { received.push_back(message->name); }));
  }
  MainDisplayPage& page =
      Start({.screens = ScreenXml("S0", "A", "0", "1") + ScreenXml("S1", "B", "0") +
                        ScreenXml("S2", "C", "0", "x")});
  EXPECT_EQ(received, std::vector<std::string>{"1"});
  page.NextScreen();
  page.NextScreen();
  EXPECT_EQ(received, (std::vector<std::string>{"1", "0", "0"}));

  Page editor;
  platform_.hub.Send(OrientationOptionChangedMessage, editor, std::string("2"));
  EXPECT_EQ(received.back(), "2");
}

}  // namespace
