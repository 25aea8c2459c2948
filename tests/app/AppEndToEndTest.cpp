// The real application started by its launch delegate (offscreen, Qt's dispatch and window) on a
// temporary data folder, fed by the fake instrument over UDP on 127.0.0.1. The watchdog clock is
// the test kit's manual timer, so the steps are counted exactly; everything else is real.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/PageWiring.h"
#include "config/SourceListPage.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/ElementCommandPage.h"
#include "display/HorizontalBarElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/QuilletApp.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "element_settings/TextPickerPage.h"
#include "element_settings/ThresholdSettingsPanel.h"
#include "link/DataSource.h"
#include "link/LinkTexts.h"
#include "link/Profile.h"
#include "platform/controls/Picker.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"
#include "platform/drawing/WidgetColors.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/services/Device.h"
#include "platform/services/FramePacer.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ManualUiTimer.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/ScriptedDialogs.h"
#include "platform/testkit/StrictXml.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tools/FakeInstrument.h"

using namespace std::chrono_literals;

namespace {

// Names and values are matched by position: the second value of a list belongs to Channel2. The
// default profile's four elements carry the same names in the same order.
const std::vector<std::string> kChannels = {"Channel1", "Channel2", "Channel3", "Channel4"};

// Holds what a launched application borrows: the data folder, the manual timer and the scripted
// dialogs. A test launches, feeds the instrument until a condition holds, and then moves timer_ by
// hand. delegate_ is declared last so that it is destroyed first, while the timer and dialogs it
// was given pointers to still exist.
class AppEndToEndTest : public QtTestBase {
 protected:
  std::filesystem::path Folder() const { return std::filesystem::path(dir_.path().toStdString()); }

  // The profile has to be on disk before the delegate starts. Calling Relaunch alone keeps
  // whatever the previous run saved, which is how a test plays a restart.
  void Launch(const AppTestKit::ProfileFixture& fixture) {
    AppTestKit::WriteProfile(Folder(), fixture);
    Relaunch();
  }
  void Relaunch() {
    // The old application is destroyed before the new one is made, so two of them never share the
    // data folder, the timer or the source's port.
    delegate_.reset();
    delegate_ = std::make_unique<AppDelegate>();
    LaunchOptions options;
    options.dataFolder = Folder();
    options.timer = &timer_;
    options.dialogs = &dialogs_;
    options.showWindow = false;
    ASSERT_TRUE(delegate_->FinishedLaunching(EnsureTestApplication(), options));
  }

  MainDisplayPage& MainPage() const { return delegate_->app()->mainPage(); }
  // WriteProfile puts a single source into a profile, so index 0 is the one the fake instrument
  // feeds.
  DataSource& Source() const { return *MainPage().profile().Sources().at(0); }
  // Lists the first screen's elements pane by pane; with two panes of two, index 2 is the first
  // element of the second pane, Channel3. The list is gathered anew on each call, so a test that
  // changes an element's kind must ask again instead of keeping the old pointer.
  std::vector<DisplayElement*> Elements() const {
    std::vector<DisplayElement*> elements;
    for (const auto& pane : MainPage().Screen(0)->panes()) {
      for (DisplayElement* element : pane->elements()) elements.push_back(element);
    }
    return elements;
  }
  // Triggers the main page's toolbar item with this object name.
  void TriggerItem(const char* objectName) const {
    auto* item = MainPage().findChild<QAction*>(objectName);
    ASSERT_NE(item, nullptr) << objectName;
    item->trigger();
  }
  Color StatusBackground() const {
    return WidgetColors::BackgroundColor(MainPage().statusLine().label());
  }
  // Reads the file as it is on disk now, so a check sees what the application has saved and not
  // what it holds in memory.
  std::string File() const { return AppTestKit::ReadText(AppTestKit::ProfilePath(Folder())); }

  // Sends the names and a list of values every 100 ms until the condition holds (the source's
  // worker may still be binding its port when the first ones go out).
  bool FeedUntil(FakeInstrument& instrument, const std::vector<double>& values,
                 const std::function<bool()>& condition) {
    // Rounds of up to 100 ms within 15 s allow about 150 sends. This is real time: timer_ stands
    // still meanwhile, so feeding uses up no watchdog steps.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (std::chrono::steady_clock::now() < deadline) {
      instrument.SendNames("1", kChannels);
      instrument.SendValues("1", values);
      if (WaitUntil(condition, 100ms)) return true;
    }
    // The condition gets a last look, as it may have come true just as the deadline passed.
    return condition();
  }
  // One watchdog step while the instrument keeps talking: the step, then a list of values that
  // the source has taken before the next step.
  void StepWithValues(FakeInstrument& instrument, const std::vector<double>& values) {
    // Waiting for the retries to be back at 0 means the next step starts from a source that has
    // just heard the instrument. Without it, slow delivery could let retries pile up towards the
    // profile's limit of 4.
    timer_.Advance(500ms);
    instrument.SendValues("1", values);
    ASSERT_TRUE(WaitUntil([this] { return Source().retries() == 0; }, 10s));
  }

  QTemporaryDir dir_;
  ManualUiTimer timer_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<AppDelegate> delegate_;
};

TEST_F(AppEndToEndTest, ValuesOfTheInstrumentAppearInTheElementsAndInTheRenderedWindow) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  ASSERT_TRUE(MainPage().running());
  FakeInstrument instrument(port);

  // The size is tested first, so that index 3 is not read from a shorter list. Channel4 has the
  // last value of the list, which makes it the one to wait for.
  ASSERT_TRUE(FeedUntil(instrument, {1.5, 2, 3.25, 4},
                        [this] { return Elements().size() == 4 && Elements()[3]->value() == 4; }));
  const std::vector<DisplayElement*> elements = Elements();
  // 1.5, 2 and 3.25 have exact binary forms, so they can be compared without a tolerance.
  EXPECT_EQ(elements[0]->value(), 1.5);
  EXPECT_EQ(elements[1]->value(), 2);
  EXPECT_EQ(elements[2]->value(), 3.25);
  for (DisplayElement* element : elements) EXPECT_FALSE(element->text().empty());
  EXPECT_FALSE(dialogs_.HasPending());

  // The window is never shown in this test; rendering it at a fixed size is what gets the canvases
  // painted, so the width check has to follow.
  const QImage image = Artifacts::Render(*delegate_->window(), Device::kLandscapeSize);
  ASSERT_FALSE(image.isNull());
  // The elements' canvases were painted at their size during the render.
  for (DisplayElement* element : elements) EXPECT_GT(element->ImageWidth(), 0);
  EXPECT_FALSE(Artifacts::SavePng(image, "app_live_values").empty());
}

TEST_F(AppEndToEndTest, ASingleValueByNameReachesTheElementOfThatChannel) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  FakeInstrument instrument(port);
  // Four different values go in first, so that a value reaching the wrong element would show in
  // the checks of its neighbours.
  ASSERT_TRUE(FeedUntil(instrument, {1, 2, 3, 4}, [this] { return Elements()[1]->value() == 2; }));

  // A notice has no visible effect; a value by name moves only that channel's element.
  instrument.SendSentence(SentenceType::RCM, {"1", "calibrated"});
  // The notice was sent ahead of this sentence, so waiting for 17.5 also gives it time to be
  // handled before the check for dialogs.
  instrument.SendSentence(SentenceType::RVA, {"1", "Channel2", "17.5"});
  ASSERT_TRUE(WaitUntil([this] { return Elements()[1]->value() == 17.5; }));
  EXPECT_EQ(Elements()[0]->value(), 1);
  EXPECT_EQ(Elements()[2]->value(), 3);
  EXPECT_FALSE(dialogs_.HasPending());
}

TEST_F(AppEndToEndTest, TheQuerySentenceArrivesOnPortPlusOneAfterElevenSteps) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  FakeInstrument instrument(port);
  // The query comes back to the instrument's own socket on port + 1. If that port cannot be bound,
  // the test stops here with the reason and not later with a missing query.
  ASSERT_TRUE(instrument.listening()) << instrument.listenError();
  ASSERT_TRUE(FeedUntil(instrument, {1, 2, 3, 4}, [this] { return Elements()[0]->value() == 1; }));

  // Ten steps are 5 s on the manual clock and must send nothing; the eleventh, at 5.5 s, sends the
  // query. Values go out after each step so that the link stays alive and only the number of steps
  // counts.
  for (int step = 1; step <= 10; ++step) StepWithValues(instrument, {1, 2, 3, 4});
  ProcessEvents();
  // An absence can only be shown by waiting: 300 ms of real time must pass without a datagram.
  EXPECT_FALSE(instrument.WaitForReceived(1, 300ms));

  timer_.Advance(500ms);
  ASSERT_TRUE(instrument.WaitForReceived(1, 10s));
  const std::vector<std::uint8_t> query = instrument.Received().front();
  const std::string text(query.begin(), query.end());
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this prefix.
  EXPECT_EQ(text.rfind("$BQCHK,", 0), 0u) << text;
  EXPECT_NE(text.find(MainPage().clientTag()), std::string::npos) << text;
}

TEST_F(AppEndToEndTest, StatusLineTurnsToTheAlertColourWhenTheInstrumentStopsAndBackOnResume) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  FakeInstrument instrument(port);
  ASSERT_TRUE(FeedUntil(instrument, {1, 2, 3, 4}, [this] { return Elements()[0]->value() == 1; }));

  StepWithValues(instrument, {1, 2, 3, 4});
  EXPECT_EQ(StatusBackground(), NormalStatusColor);
  const std::string title = MainPage().statusLine().titleText();
  // The label takes over its text in a frame, so one is run by hand before the text is read.
  FramePacer::RunFrameNow();
  EXPECT_NE(MainPage().statusLine().label().text().toStdString().find(title), std::string::npos);

  // The instrument falls silent: after more steps than the retry limit the link has failed.
  for (int step = 0; step < 5; ++step) timer_.Advance(500ms);
  // Nothing was sent during the five steps, and the profile allows 4 retries, so the fifth step
  // takes the count past the limit.
  EXPECT_EQ(Source().state(), LinkState::Failed);
  EXPECT_EQ(StatusBackground(), AlertColor);
  Artifacts::RenderToPng(*delegate_->window(), "app_instrument_silent", Device::kLandscapeSize);

  // It talks again: the next step finds the link alive, and values flow once more.
  StepWithValues(instrument, {1, 2, 3, 4});
  // The step inside StepWithValues ran before its values went out. A second step is needed for the
  // state and the colour to follow.
  timer_.Advance(500ms);
  EXPECT_EQ(Source().state(), LinkState::Online);
  EXPECT_EQ(StatusBackground(), NormalStatusColor);
  // 9 differs from the 4 that Channel4 showed before the silence, so the match can only come from
  // values sent after it.
  ASSERT_TRUE(FeedUntil(instrument, {9, 9, 9, 9}, [this] { return Elements()[3]->value() == 9; }));
}

TEST_F(AppEndToEndTest, AFailedLinkShowsTheAlertColourWhileATextListKeepsAMessageShown) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port,
          .screens = "<S0 name=\"Log\" kind=\"0\"><PaneTag0 weight=\"1\">"
                     "<ElementTag0 name=\"Channel1\" caption=\"Log\" kind=\"18\" decimals=\"4\""
                     " sourceId=\"0\" /></PaneTag0></S0>"});
  FakeInstrument instrument(port);
  // One record named Pump in the text of Channel1; every list of values names it again.
  const std::string record = "3725\tx\ty\t1\tPump\t1\tv1\tn1\tv2\tn2";
  // FeedUntil sends four names with plain numbers, while this element needs a text record as its
  // value. Names and record go out together each time, since a datagram sent before the source has
  // bound its port is lost.
  const auto sendList = [&] {
    instrument.SendNames("1", {"Channel1"});
    instrument.SendSentence(SentenceType::LSV, {"1", record});
  };
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (MainPage().statusLine().transientMessage().empty() &&
         std::chrono::steady_clock::now() < deadline) {
    sendList();
    WaitUntil([this] { return !MainPage().statusLine().transientMessage().empty(); }, 100ms);
  }
  // If the loop above ended by its deadline, the message is still empty and the search fails here.
  ASSERT_NE(MainPage().statusLine().transientMessage().find("Pump"), std::string::npos);

  // The instrument falls silent with the message on the status line.
  for (int step = 0; step < 6; ++step) timer_.Advance(500ms);
  // Six silent steps are two more than the 4 retries allowed. Both this state and the message
  // below must hold at once, or the colour check would not test the two together.
  ASSERT_EQ(Source().state(), LinkState::Failed);
  EXPECT_FALSE(MainPage().statusLine().transientMessage().empty());

  QLabel& label = MainPage().statusLine().label();
  const QImage image = Artifacts::Render(*delegate_->window(), Device::kLandscapeSize);
  Artifacts::SavePng(image, "app_failed_link_with_message");
  // A point of the status line's background: its left edge, halfway down.
  const QPoint point = label.mapTo(delegate_->window(), QPoint(1, label.height() / 2));
  // The point was mapped to window coordinates because the image is of the whole window. They
  // serve as pixel coordinates since the tests' screen is unscaled.
  EXPECT_EQ(QColor(image.pixel(point)), AlertColor.ToQColor());
}

TEST_F(AppEndToEndTest, TheLockHidesToolbarAndStatusLineAndOutlivesARestart) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  auto* host = delegate_->window()->findChild<NavigationHost*>();
  ASSERT_NE(host, nullptr);
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false before and
  // after the lock, because the window is not shown.
  EXPECT_FALSE(host->NavigationBar()->isHidden());

  TriggerItem(LockItemObjectName);
  // Answer returns false when no dialog is waiting, so this line also proves that locking brought
  // one up.
  ASSERT_TRUE(dialogs_.Answer(AlertButtonText));
  EXPECT_TRUE(host->NavigationBar()->isHidden());
  EXPECT_TRUE(MainPage().statusLine().label().isHidden());
  // The file is read while the application still runs, so the lock must have been saved at once
  // and not on closing.
  EXPECT_NE(File().find("locked=\"1\""), std::string::npos);
  Artifacts::RenderToPng(*delegate_->window(), "app_locked", Device::kLandscapeSize);

  Relaunch();
  // The first host was destroyed with the old window in Relaunch, so its pointer must be fetched
  // again.
  host = delegate_->window()->findChild<NavigationHost*>();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(MainPage().locked());
  EXPECT_TRUE(host->NavigationBar()->isHidden());
  EXPECT_TRUE(MainPage().statusLine().label().isHidden());

  // With the toolbar hidden, the way to unlock is a gesture on an element, followed by a dialog to
  // accept.
  Elements()[0]->canvasView().InjectSecondGesture();
  ASSERT_TRUE(dialogs_.Answer(AcceptButtonText));
  EXPECT_FALSE(host->NavigationBar()->isHidden());
  EXPECT_FALSE(MainPage().statusLine().label().isHidden());
  EXPECT_NE(File().find("locked=\"0\""), std::string::npos);
}

TEST_F(AppEndToEndTest, ShowingAScreenTurnsTheWindowByItsOrientationOption) {
  // The last argument is the orientation option: 1, 0, 2 and 7, one screen each, in the order in
  // which the test steps through them.
  Launch({.port = AppTestKit::FreePortPair(),
          .screens = AppTestKit::ScreenXml("S0", "Tall", "0", "1") +
                     AppTestKit::ScreenXml("S1", "Wide", "0", "0") +
                     AppTestKit::ScreenXml("S2", "Free", "0", "2") +
                     AppTestKit::ScreenXml("S3", "Odd", "0", "7")});
  QWidget* window = delegate_->window();
  // The window fits the screen, as large as the orientation's size allows.
  const QSize room = window->screen()->availableGeometry().size();
  // S0 is on show from the start, so its option 1 has already been applied without any screen
  // change.
  EXPECT_EQ(Device::Current().Orientation(), OrientationHandler::PortraitValue);
  EXPECT_EQ(window->size(), Device::FittedSize(Device::kPortraitSize, room));

  // The first change goes through the toolbar item and the later ones call the page directly, so
  // both ways are covered.
  TriggerItem(NextScreenItemObjectName);
  EXPECT_EQ(Device::Current().Orientation(), OrientationHandler::LandscapeValue);
  EXPECT_EQ(window->size(), Device::FittedSize(Device::kLandscapeSize, room));

  MainPage().NextScreen();
  EXPECT_EQ(Device::Current().Orientation(), OrientationHandler::FreeValue);
  // An option nobody handles turns nothing.
  MainPage().NextScreen();
  // S3's option 7 leaves standing the value that S2 set one screen earlier.
  EXPECT_EQ(Device::Current().Orientation(), OrientationHandler::FreeValue);
}

TEST_F(AppEndToEndTest, AScreenReaderReadsTheSourceListWhileTheWindowIsResized) {
  // With autoStart off the application stops at its source list, which is the page to be read
  // here. Orientation option 2 leaves the window free for the sizes set below.
  Launch({.port = AppTestKit::FreePortPair(),
          .autoStart = false,
          .screens = AppTestKit::ScreenXml("S0", "Free", "0", "2")});
  QWidget* window = delegate_->window();
  window->resize(400, 300);
  window->show();
  ProcessEvents();
  ScreenReader reader;
  // The lower bound keeps the test from passing on a walk that found next to nothing.
  ASSERT_GT(reader.Walk(*window), 10);
  int gone = 0;
  for (int step = 1; step <= 8; ++step) {
    // Odd steps give 1280x800 and even ones 400x300. Starting from the small size, every step is a
    // real change: four times larger and four times smaller, so scroll bars come and go.
    window->resize(step % 2 ? QSize(1280, 800) : QSize(400, 300));
    ProcessEvents();
    // ReadAgain must come before the next Walk: it asks again for what was found before the
    // resize, which is when elements that have gone can be met.
    gone += reader.ReadAgain();
    ASSERT_GT(reader.Walk(*window), 10) << step;
  }
  // The scroll bars that went away were asked for again, and answered as gone.
  EXPECT_GT(gone, 0);
}

TEST_F(AppEndToEndTest, AScreenReaderReachesTheItemsOfTheMainPagesOpenMoreMenu) {
  Launch({.port = AppTestKit::FreePortPair(),
          .screens = AppTestKit::ScreenXml("S0", "Free", "0", "2")});
  QWidget* window = delegate_->window();
  window->resize(1280, 800);
  window->show();
  window->activateWindow();
  // A widget gets the keyboard focus only in the active window, and activation arrives through the
  // event loop, so the test waits for it before setting the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  // The button is searched from the page's parent, because it is not a child of the page itself.
  auto* more = MainPage().parentWidget()->findChild<QToolButton*>(OverflowButtonObjectName);
  ASSERT_NE(more, nullptr);
  more->setFocus(Qt::TabFocusReason);
  const auto [reached, shown, current] = ScreenReader::ReadMenuOpenedByReturn(*window);
  EXPECT_GE(shown.size(), 4u);  // screens, sources, night colours, lock
  // Equal lists mean that the reader missed no item of the menu and met no foreign one.
  EXPECT_EQ(reached, shown);
  EXPECT_EQ(current, shown.front());
}

TEST_F(AppEndToEndTest, AFirstStartCreatesTheDefaultProfileInTheLocalDataFolder) {
  // XDG_DATA_HOME moves the application's local data folder.
  const QByteArray previousHome = qgetenv("XDG_DATA_HOME");
  // The application name and XDG_DATA_HOME belong to the whole process, so both are kept here and
  // put back at the end for the tests that follow.
  const QString previousName = QCoreApplication::applicationName();
  qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
  QCoreApplication::setApplicationName("Quillet");
  const std::filesystem::path folder = MainDisplayPage::DefaultDataFolder();
  EXPECT_EQ(folder, Folder() / "Quillet");

  // Relaunch is not used, because it would set options.dataFolder. Left unset, the folder is the
  // default one, which now lies inside the temporary directory.
  delegate_ = std::make_unique<AppDelegate>();
  LaunchOptions options;
  options.timer = &timer_;
  options.dialogs = &dialogs_;
  options.showWindow = false;
  ASSERT_TRUE(delegate_->FinishedLaunching(EnsureTestApplication(), options));
  EXPECT_TRUE(std::filesystem::exists(folder / ProfileIndexFileName));
  EXPECT_TRUE(std::filesystem::exists(folder / DefaultProfileFileName));
  EXPECT_EQ(Source().Port(), DefaultSourcePort);

  // A new profile does not start by itself: the display runs once the source list closes.
  EXPECT_FALSE(MainPage().running());
  // Leaving the source list by Cancel is enough to start the display; nothing has to be saved.
  ASSERT_TRUE(UiActions::ClickToolbarItem(PageWiring::Of(MainPage()).sourceListPage(),
                                          CancelItemObjectName));
  EXPECT_TRUE(MainPage().running());
  EXPECT_EQ(
      MainPage().statusLine().titleText(),
      std::string(DefaultScreenName) + StatusNameSeparator + DefaultProfileName + StatusSuffixText);

  // The application goes before the name and the variable are restored, so nothing it does while
  // closing can reach the user's real data folder.
  delegate_.reset();
  QCoreApplication::setApplicationName(previousName);
  // A null array means the variable was not set at all, and it is then removed again. A variable
  // that was set but empty gives a non-null array and is put back as empty.
  if (previousHome.isNull()) {
    qunsetenv("XDG_DATA_HOME");
  } else {
    qputenv("XDG_DATA_HOME", previousHome);
  }
}

TEST_F(AppEndToEndTest, ATileTurnedIntoABarWithTwoBandsShowsTheBandOfTheLiveValue) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  FakeInstrument instrument(port);
  ASSERT_TRUE(
      FeedUntil(instrument, {1, 60, 3, 4}, [this] { return Elements()[1]->value() == 60; }));

  Elements()[1]->canvasView().InjectDoubleTap();
  auto* page = qobject_cast<DisplayElementSettingsPage*>(delegate_->navigation().TopPage());
  ASSERT_NE(page, nullptr);
  auto* kinds = page->findChild<Picker*>("kindPicker");
  ASSERT_NE(kinds, nullptr);
  // The picker is set by row, so IndexOfNumber first finds the row that stands for the bar's type
  // code.
  UiActions::SelectIndex(*kinds, kinds->IndexOfNumber(HorizontalBarElement::TypeCode));
  // The panel is asked for only after the kind has been chosen, since the threshold panel comes
  // with the bar kind.
  auto* panel = qobject_cast<ThresholdSettingsPanel*>(page->panel());
  ASSERT_NE(panel, nullptr);
  UiActions::ClickButton(panel->addButton());
  UiActions::ClickButton(panel->addButton());
  // Entries are counted from 0 and the file's attributes from 1: bandEntries()[1] is saved as
  // threshold2, and bandColors()[1] as bandColor2.
  UiActions::TypeText(*panel->bandEntries()[1], "50");
  ASSERT_TRUE(UiActions::ClickToolbarItem(*page, SaveItemObjectName));
  ProcessEvents();
  EXPECT_EQ(delegate_->navigation().ModalCount(), 0);
  EXPECT_FALSE(dialogs_.HasPending());

  // The element is fetched again, because a change of kind puts another object in its place. The
  // value is then sent once more so that the new element has one to draw.
  auto* bar = dynamic_cast<HorizontalBarElement*>(Elements()[1]);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(FeedUntil(instrument, {1, 70, 3, 4}, [bar] { return bar->value() == 70; }));
  const Color band = bar->bandColors()[1];
  // 70 lies above the 50 typed into the second entry, so the band at index 1 is expected.
  EXPECT_EQ(bar->CurrentBandColor(), band);
  // The drawn bar has the band's colour.
  const QImage image = bar->grab().toImage();
  const Rect fill = bar->fillRect();
  ASSERT_FALSE(fill.IsEmpty());
  // fillRect() is measured inside the frame while grab() covers the whole element, so the padding
  // is added on both axes. Two units in from the left and halfway down keeps the point off the
  // edges of the fill; with left at 0, x is 2 + FramePadding.
  const QPoint inside(static_cast<int>(fill.left + 2) + DisplayElement::FramePadding,
                      static_cast<int>(fill.MidY()) + DisplayElement::FramePadding);
  EXPECT_EQ(Color::FromQColor(image.pixelColor(inside)), band);

  const std::string file = File();
  EXPECT_NE(file.find("thresholdCount=\"2\""), std::string::npos) << file;
  // The closing quote is left out on purpose, so that 50 with decimals matches too.
  EXPECT_NE(file.find("threshold2=\"50"), std::string::npos) << file;
  EXPECT_NE(file.find("bandColor2=\"" + band.ToHex() + "\""), std::string::npos) << file;
}

TEST_F(AppEndToEndTest, NamesFromTheInstrumentReachTheFileWithoutCharactersItCannotHold) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port});
  FakeInstrument instrument(port);
  // The first literal is split after its escape because a hex escape takes in all hex digits that
  // follow: \x01eed would be read as one escape, not as \x01 and "eed". Each of the three names
  // holds something XML 1.0 does not allow.
  const std::vector<std::string> sent = {
      "Sp\x01"
      "eed",
      "Li\x1B"
      "mit",
      "X\xEF\xBF\xBEY"};
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  // The loop waits for the number of names only. A name cleaned wrongly then fails in the
  // comparison below, which prints both lists, and does not just run into the deadline.
  while (Source().names().size() != sent.size() && std::chrono::steady_clock::now() < deadline) {
    instrument.SendNames("1", sent);
    WaitUntil([this, &sent] { return Source().names().size() == sent.size(); }, 100ms);
  }
  const std::vector<std::string> kept = {"Speed", "Limit", "XY"};
  ASSERT_EQ(Source().names(), kept);

  Elements()[0]->canvasView().InjectDoubleTap();
  auto* page = qobject_cast<DisplayElementSettingsPage*>(delegate_->navigation().TopPage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(UiActions::ClickButton(*page, "chooseChannelButton"));
  auto* picker = qobject_cast<TextPickerPage*>(delegate_->navigation().TopPage());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->Suggestions(), kept);
  // Rows count from 0, so this picks the third name, "XY".
  picker->suggestionList().TapRow(2);
  // Saving the picker hands the choice back to the settings page; the file changes only when that
  // page is saved in turn.
  picker->OnSaveClicked();
  ASSERT_TRUE(UiActions::ClickToolbarItem(*page, SaveItemObjectName));
  ProcessEvents();
  EXPECT_FALSE(dialogs_.HasPending());
  EXPECT_EQ(delegate_->navigation().ModalCount(), 0);

  const std::string file = File();
  // An empty string is the strict parser's word for well-formed, so a failure prints its
  // complaint.
  EXPECT_EQ(StrictXmlError(file), "");
  EXPECT_NE(file.find("name=\"XY\""), std::string::npos) << file;
}

TEST_F(AppEndToEndTest, AStateButtonOfTheCommandPageSendsItsIndexToTheInstrument) {
  const int port = AppTestKit::FreePortPair();
  Launch({.port = port,
          .screens = "<ScreenTag name=\"Main\" kind=\"0\"><PaneTag0 weight=\"1\">"
                     "<ElementTag0 name=\"Channel2\" caption=\"Valve\" kind=\"11\" decimals=\"0\""
                     " sourceId=\"0\" stateCount=\"3\" stateText1=\"Shut\" stateText2=\"Half\""
                     " stateText3=\"Open\" sendOption=\"1\"/></PaneTag0></ScreenTag>"});
  FakeInstrument instrument(port);
  // Channel2 gets 2 and shows "Open", the text of stateText3: values count states from 0, the
  // attributes from 1.
  ASSERT_TRUE(
      FeedUntil(instrument, {0, 2, 0, 0}, [this] { return Elements()[0]->text() == "Open"; }));

  Elements()[0]->canvasView().InjectDoubleTap();
  auto* command = dynamic_cast<ElementCommandPage*>(MainPage().services().navigation->TopPage());
  ASSERT_NE(command, nullptr);
  ASSERT_EQ(command->stateButtons().size(), 3u);
  // The button at index 1 is "Half", so the instrument must receive "1" and not the button's text.
  UiActions::ClickButton(*command->stateButtons()[1]);

  const std::string tag = MainPage().clientTag();
  // Two sentences follow one click. The value command is expected to have arrived by the time the
  // channel command is in, so it is checked without a wait of its own.
  ASSERT_TRUE(WaitUntil(
      [&] { return instrument.ReceivedSentences(SentenceType::ChannelCommand).size() == 1; }));
  const auto values = instrument.ReceivedSentences(SentenceType::ValueCommand);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].fields, (std::vector<std::string>{tag, "Channel2", "1"}));
  EXPECT_TRUE(values[0].checksumValid);
  EXPECT_EQ(instrument.ReceivedSentences(SentenceType::ChannelCommand)[0].fields,
            (std::vector<std::string>{tag, "Channel2"}));
  // Sending closes the command page, and the display is on top again.
  EXPECT_EQ(MainPage().services().navigation->TopPage(), &MainPage());
}

}  // namespace
