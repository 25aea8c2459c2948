// The element command page over a real main display page, real sources on free ports and the fake
// instrument, which records the command sentences that arrive on port + 1. Widgets are real and
// offscreen; double clicks go through the window as a user's would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/ElementCommandPage.h"
#include "display/InputElement.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "display/StateTextElement.h"
#include "element_settings/DisplayElementSettingsPage.h"
#include "element_settings/InputSettingsPanel.h"
#include "link/DataSource.h"
#include "link/Profile.h"
#include "platform/controls/Frame.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/drawing/CanvasView.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"
#include "tools/FakeInstrument.h"

using namespace std::chrono_literals;
using Sentence = FakeInstrument::ReceivedSentence;

namespace {

// A state-text element on Valve with three states (Shut, Half, Open).
std::string StateXml(const std::string& tag, const std::string& extra = "",
                     const std::string& channel = "Valve") {
  // The fixed attributes come first and `extra` is appended after them, so it may only add
  // attributes that are not set here: XML allows an attribute name once per tag. The caption
  // equals the channel name, so a test can expect the one text for both.
  return "<" + tag + " name=\"" + channel + "\" caption=\"" + channel +
         "\" kind=\"11\" decimals=\"0\" weight=\"1\" sourceId=\"0\" stateCount=\"3\""
         " stateText1=\"Shut\" stateText2=\"Half\" stateText3=\"Open\" " +
         extra + "/>";
}
// An input element on Setpoint.
std::string InputXml(const std::string& tag, const std::string& extra = "",
                     const std::string& sourceId = "0") {
  // The source id is a parameter so that a test can bind the element to an id for which the
  // profile holds no source.
  return "<" + tag +
         " name=\"Setpoint\" caption=\"Setpoint\" kind=\"16\" decimals=\"1\" weight=\"1\""
         " sourceId=\"" +
         sourceId + "\" " + extra + "/>";
}
// The elements share one pane in the order they are given, so the position in `elements` is the
// index that Element() and Open() take.
std::string OnePane(const std::string& elements) {
  return "<ScreenTag name=\"Main\" kind=\"0\"><PaneTag0 weight=\"1\">" + elements +
         "</PaneTag0></ScreenTag>";
}

// Start() comes first in each test, since the other helpers work on the page and instrument it
// makes; ShowWindow() follows where a test needs geometry, focus or real mouse events. The member
// order matters: members are destroyed in reverse, so the page goes before the platform whose
// services it uses, and the folder goes last.
class ElementCommandPageTest : public QtTestBase {
 protected:
  // Starts the main page on one screen of `elements` and lets the instrument talk until the
  // source knows where replies go.
  void Start(const std::string& elements) {
    AppTestKit::ProfileFixture fixture;
    fixture.port = AppTestKit::FreePortPair();
    fixture.screens = OnePane(elements);
    // The profile must be on disk before the page is made, because the constructor loads it: the
    // sources are read from the page a few lines below without any other call.
    AppTestKit::WriteProfile(std::filesystem::path(dir_.path().toStdString()), fixture);
    page_ = std::make_unique<MainDisplayPage>(platform_.Services(),
                                              std::filesystem::path(dir_.path().toStdString()),
                                              PageWiring::Maker());
    platform_.navigation.SetRootPage(*page_);
    instrument_ = std::make_unique<FakeInstrument>(fixture.port);
    ASSERT_TRUE(instrument_->listening()) << instrument_->listenError();
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    DataSource& source = *page_->profile().Sources().at(0);
    // A datagram may be lost, so the names are sent again every 100 ms until the source has taken
    // them, for at most 15 seconds or about 150 rounds. Known names also show that the source has
    // heard the instrument and so has an address for its replies.
    while (source.names().empty() && std::chrono::steady_clock::now() < deadline) {
      instrument_->SendNames("1", {"Valve", "Setpoint"});
      WaitUntil(
          [&] {
            // The test's dispatch queue is run by hand. Without this call, what has been received
            // would stay queued and the names would remain empty until the deadline.
            platform_.dispatch.RunPending();
            return !source.names().empty();
          },
          100ms);
    }
    ASSERT_FALSE(source.names().empty());
  }
  void ShowWindow(QSize size) {
    // The window belongs to the navigation; window_ only points to it. InWindow() and the mouse
    // tests use it, so they need this call first.
    window_ = platform_.navigation.Window();
    window_->resize(size);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
  }

  // The element is looked up anew on each call. A reference kept from here ends when the screens
  // are rebuilt, as LoadProfile() does.
  DisplayElement& Element(int i) const {
    return *page_->Screen(0)->panes().at(0)->elements().at(static_cast<std::size_t>(i));
  }
  // Double-taps the element and returns the command page it opened (null when none).
  ElementCommandPage* Open(int i) {
    // Comparing with the count from before lets this work on top of pages already open. The result
    // is also null when the page that opened is of another type, so callers assert on it before
    // use.
    const int before = platform_.navigation.ModalCount();
    Element(i).canvasView().InjectDoubleTap();
    if (platform_.navigation.ModalCount() != before + 1) return nullptr;
    return dynamic_cast<ElementCommandPage*>(platform_.navigation.TopPage());
  }
  // The command sentences the instrument has received, once everything the page sent has arrived:
  // the page sends on the test's thread, so a datagram the test sends to the same port after it
  // arrives behind all of them (the loopback keeps a thread's datagrams in order).
  std::vector<Sentence> Commands() {
    const std::vector<std::uint8_t> marker = {'e', 'n', 'd'};  // no sentence: it adds no command
    // Earlier markers have all arrived: the one looked for comes after what is here now.
    std::size_t seen = instrument_->ReceivedCount();
    // The marker goes to port + 1, where the page's commands arrive too, and only after `seen` was
    // taken. With three datagrams there already, the marker can be found at index 3 or later,
    // never among the first three.
    FakeInstrument(instrument_->port() + 1, false).Send(marker);
    bool arrived = false;
    while (!arrived) {
      const std::vector<std::vector<std::uint8_t>> received = instrument_->Received();
      // Markers of earlier calls stay in the list, so a search from the beginning would find one
      // of those and return before the newest commands are in.
      arrived = std::find(received.begin() + static_cast<std::ptrdiff_t>(seen), received.end(),
                          marker) != received.end();
      seen = received.size();
      // The wait asks for one datagram more than was searched. Five seconds without a new one end
      // the loop, so a silent instrument gives a failed expectation instead of a test that hangs.
      if (!arrived && !instrument_->WaitForReceived(seen + 1, 5s)) break;
    }
    EXPECT_TRUE(arrived) << "the instrument stopped receiving";
    std::vector<Sentence> commands;
    // The instrument keeps everything since it was made, so the result grows from call to call. A
    // test that sends several times compares with the whole list so far, not just with the latest
    // command.
    for (Sentence& sentence : instrument_->ReceivedSentences()) {
      // Sentences of this type arrive on the same port without being commands. Their number
      // depends on the link and not on the test, so they are left out.
      if (sentence.type != SentenceTypeName(SentenceType::CHK)) commands.push_back(sentence);
    }
    return commands;
  }
  static Sentence ValueCommand(const std::string& tag, const std::string& channel,
                               const std::string& value) {
    // The last member is checksumValid: an expected sentence equals a received one only if that
    // one arrived with a valid checksum.
    return {std::string(SentenceTypeName(SentenceType::ValueCommand)), {tag, channel, value}, true};
  }
  static Sentence ChannelCommand(const std::string& tag, const std::string& channel) {
    return {std::string(SentenceTypeName(SentenceType::ChannelCommand)), {tag, channel}, true};
  }
  // mapTo() needs the widget to be inside window_, so the page has to be shown in the window
  // before its controls are located.
  QPoint InWindow(QWidget& widget) const { return widget.mapTo(window_, widget.rect().center()); }

  QTemporaryDir dir_;
  TestPlatform platform_;
  std::unique_ptr<MainDisplayPage> page_;
  std::unique_ptr<FakeInstrument> instrument_;
  QStackedWidget* window_ = nullptr;
};

}  // namespace

// This operator and PrintTo stand in the global namespace, where FakeInstrument lives. The vector
// comparison and GoogleTest find them by argument-dependent lookup, which would not look into the
// unnamed namespace.
bool operator==(const Sentence& a, const Sentence& b) {
  return a.type == b.type && a.fields == b.fields && a.checksumValid == b.checksumValid;
}
void PrintTo(const Sentence& s, std::ostream* out) {
  *out << s.type;
  for (const std::string& field : s.fields) *out << "," << field;
  *out << (s.checksumValid ? "" : " (bad checksum)");
}

namespace {

TEST_F(ElementCommandPageTest, AStateButtonSendsItsIndexAndWithTheSwitchOnTheChannelCommand) {
  for (const bool option : {false, true}) {
    SCOPED_TRACE(option ? "switch on" : "switch off");
    Start(StateXml("ElementTag0"));
    ElementCommandPage* command = Open(0);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Title(), StateCommandTitle);
    EXPECT_EQ(ControlNames::Unnamed(*command), std::vector<std::string>{});
    ASSERT_EQ(command->stateButtons().size(), 3u);
    // Buttons count from 0 while the stateText attributes count from 1: stateText2, "Half", is
    // button 1, and the value sent for it below is "1".
    EXPECT_EQ(command->stateButtons()[1]->text().toStdString(), "Half");
    EXPECT_FALSE(command->sendOptionSwitch().isChecked());  // the element's sendOption is off
    UiActions::SetChecked(command->sendOptionSwitch(), option);

    UiActions::ClickButton(*command->stateButtons()[1]);
    std::vector<Sentence> expected{ValueCommand(page_->clientTag(), "Valve", "1")};
    if (option) expected.push_back(ChannelCommand(page_->clientTag(), "Valve"));
    EXPECT_EQ(Commands(), expected);
    EXPECT_EQ(platform_.navigation.ModalCount(), 0);
    // Both go before the next round. Start() makes the new page before it assigns it, so the old
    // one would otherwise still be alive beside it, and a new instrument starts with an empty
    // list, which is why `expected` holds one round only.
    page_.reset();
    instrument_.reset();
  }
}

TEST_F(ElementCommandPageTest, AnInputElementSendsTheTextUnchangedTypedOrSetAccessiblyAndShowsIt) {
  Start(InputXml("ElementTag0", "sendOption=\"1\""));
  // Collects the sentences of all rounds, because Commands() returns everything received since
  // Start(). With the option on, each send adds two: the value command and then the channel
  // command.
  std::vector<Sentence> sent;
  for (const UiActions::EntryWay way : UiActions::kEntryWays) {
    // No number check: a text that is no number goes as it is, however it got in.
    const char* noNumber = way == UiActions::EntryWay::Typed ? "-" : "abc";
    // The decimal entry takes no typed letter, so "abc" could not get in by keys; "-" can be typed
    // and is no number either.
    for (const std::string text : {"12.5", noNumber}) {
      SCOPED_TRACE(UiActions::NameOf(way) + (" \"" + text + "\""));
      ElementCommandPage* command = Open(0);
      ASSERT_NE(command, nullptr);
      EXPECT_EQ(command->Title(), InputCommandTitle);
      EXPECT_EQ(ControlNames::Unnamed(*command), std::vector<std::string>{});
      EXPECT_TRUE(command->sendOptionSwitch().isChecked());
      EXPECT_EQ(KeyboardKindOf(command->valueEntry()), KeyboardKind::Decimal);

      ASSERT_TRUE(UiActions::Enter(command->valueEntry(), text, way));
      UiActions::ClickButton(command->sendButton());
      sent.push_back(ValueCommand(page_->clientTag(), "Setpoint", text));
      sent.push_back(ChannelCommand(page_->clientTag(), "Setpoint"));
      EXPECT_EQ(Commands(), sent);
      // The element shows the text at once: the instrument has sent no value back.
      EXPECT_EQ(Element(0).text(), text);
      EXPECT_EQ(platform_.navigation.ModalCount(), 0);
    }
  }
}

// Opening the page, a reader hears what it does and to which element, as the element's tile is
// heard, before the first control: the page is a panel of that name around it.
TEST_F(ElementCommandPageTest, OpeningThePageAReaderHearsWhatItDoesAndToWhichElement) {
  // The third element has an empty caption, so its channel name, Flow, has to stand in for it in
  // what is heard.
  Start(StateXml("ElementTag0") + InputXml("ElementTag1") +
        "<ElementTag2 name=\"Flow\" caption=\"\" kind=\"16\" decimals=\"1\" weight=\"1\""
        " sourceId=\"0\"/>");
  // QApplication has a focus widget only while one of its windows is active, so the focus checks
  // below need the window shown.
  ShowWindow(QSize(800, 600));
  const struct {
    int element;
    const char* heard;
  } cases[] = {{0, "Set a state, Valve"}, {1, "Send a value, Setpoint"}, {2, "Send a value, Flow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heard);
    QWidget& tile = Element(c.element).canvasView();
    tile.setFocus(Qt::TabFocusReason);
    // Nothing named surrounds the tile itself, so the panel heard after opening can only come from
    // the command page.
    EXPECT_EQ(ScreenReader::PanelsAround(tile), std::vector<QString>{});
    UiActions::PressKey(tile, Qt::Key_Return);
    auto* command = dynamic_cast<ElementCommandPage*>(platform_.navigation.TopPage());
    ASSERT_NE(command, nullptr);
    // The page must take the focus when it opens; left on the tile, a reader would hear nothing of
    // the page. On both kinds of page the first control is the switch for the send option.
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(command->isAncestorOf(first));
    EXPECT_EQ(ScreenReader::PanelsAround(*first), std::vector<QString>{c.heard});
    EXPECT_EQ(ScreenReader::Hear(*first).label, SendOptionLabelText);
    platform_.navigation.PopModal();
  }
}

TEST_F(ElementCommandPageTest, TheSendOptionReadsAsOnTheInputElementsSettingsPanel) {
  Start(InputXml("ElementTag0"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  const InputSettingsPanel panel(Element(0));
  const auto* panelLabel = panel.sendOptionSwitch().parentWidget()->findChild<QLabel*>();
  const auto* pageLabel = command->findChild<QLabel*>("sendOptionLabel");
  ASSERT_NE(panelLabel, nullptr);
  ASSERT_NE(pageLabel, nullptr);
  // The two labels are compared with each other and not with a fixed text, so a change of wording
  // in only one place fails here.
  EXPECT_EQ(pageLabel->text(), panelLabel->text());
  EXPECT_EQ(command->sendOptionSwitch().accessibleName(),
            panel.sendOptionSwitch().accessibleName());
}

TEST_F(ElementCommandPageTest, ReturnOpensThePageAndSendsFromTheEntryAndEscapeOnlyCloses) {
  Start(InputXml("ElementTag0") + StateXml("ElementTag1"));
  struct Case {
    int element;
    const char* control;
    Qt::Key key;
  };
  // None of them sends: Escape closes, and a state page has no entry to send.
  const Case cases[] = {{0, "valueEntry", Qt::Key_Escape},
                        {1, "sendOptionSwitch", Qt::Key_Return},
                        {1, "stateButton0", Qt::Key_Escape}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    UiActions::PressKey(Element(c.element).canvasView(), Qt::Key_Return);
    auto* command = dynamic_cast<ElementCommandPage*>(platform_.navigation.TopPage());
    ASSERT_NE(command, nullptr);
    // Text is entered in every case, so a key that sent by mistake would put an extra sentence in
    // front of the "7" expected at the end.
    UiActions::TypeText(command->valueEntry(), "3");
    UiActions::PressKey(*command->findChild<QWidget*>(c.control), c.key);
    // Escape closes the page and leaves none open. Return on the switch leaves it open, and the
    // pop below then clears it for the next case.
    EXPECT_EQ(platform_.navigation.ModalCount(), c.key == Qt::Key_Escape ? 0 : 1);
    platform_.navigation.PopModal();
  }
  UiActions::PressKey(Element(0).canvasView(), Qt::Key_Return);
  auto* command = dynamic_cast<ElementCommandPage*>(platform_.navigation.TopPage());
  ASSERT_NE(command, nullptr);
  UiActions::TypeText(command->valueEntry(), "7");
  UiActions::PressKey(command->valueEntry(), Qt::Key_Return);
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_EQ(Commands(), std::vector<Sentence>{ValueCommand(page_->clientTag(), "Setpoint", "7")});
}

TEST_F(ElementCommandPageTest, TextThatWouldBreakTheSentenceIsRefusedAndNothingIsSent) {
  struct Case {
    std::string typed;
    std::string named;
  };
  // `named` is the middle of the message, between the fixed beginning and end: "12,5" is refused
  // with "," in quotes. The literal with the zero byte is split because "\02" would be read as one
  // octal escape, and its length of 3 is given because a plain C string would end at the zero. The
  // last bytes are the UTF-8 form of U+FFFE, hence the name FFFE.
  const Case cases[] = {
      {"12,5", "\",\""},
      {"1*2", "\"*\""},
      {"$1", "\"$\""},
      {"1\n2", RefusedLineBreakName},
      {std::string("1\0"
                   "2",
                   3),
       RefusedZeroByteName},
      // What no text of this system may hold is named as the settings pages name it.
      {"1\x1B", RefusedCharacterPrefix + std::string("001B")},
      {"\xEF\xBF\xBE", RefusedCharacterPrefix + std::string("FFFE")},
  };
  Start(InputXml("ElementTag0") + StateXml("ElementTag1", "", "Valve,2"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  const std::string shown = Element(0).text();
  for (const Case& c : cases) {
    // The explicit size carries the zero byte into the entry; read up to its terminator, the text
    // would be just "1" and would not be refused.
    command->valueEntry().setText(
        QString::fromUtf8(c.typed.data(), static_cast<int>(c.typed.size())));
    UiActions::ClickButton(command->sendButton());
    ASSERT_EQ(platform_.dialogs.PendingCount(), 1) << c.named;
    EXPECT_EQ(platform_.dialogs.Front().title, CommandRefusedTitle);
    EXPECT_EQ(platform_.dialogs.Front().message,
              std::string(RefusedValueText) + c.named + RefusedEndText);
    // Each dialog is answered before the next case, otherwise the count of exactly one pending
    // dialog would fail there.
    platform_.dialogs.Accept();
    EXPECT_EQ(platform_.navigation.TopPage(), command);  // still open
    EXPECT_EQ(Element(0).text(), shown);
  }
  command->OnCancelClicked();

  // A channel name that holds a separator is refused the same way.
  ElementCommandPage* states = Open(1);
  ASSERT_NE(states, nullptr);
  UiActions::ClickButton(*states->stateButtons()[0]);
  ASSERT_EQ(platform_.dialogs.PendingCount(), 1);
  EXPECT_EQ(platform_.dialogs.Front().message,
            std::string(RefusedChannelText) + "\",\"" + RefusedEndText);
  EXPECT_EQ(platform_.navigation.TopPage(), states);
  // One check at the end covers every refusal above, since the list reaches back to Start().
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ElementCommandPageTest, InputModeThreeTakesTheTextKeyboardAndTheOthersSendNoLetter) {
  // A decimal entry refuses "2.5e3" as a whole and then the "x", so "-2.5" remains. The text entry
  // replaces "-2.5" by "2.5e3" and takes the "x" behind it, giving "2.5e3x".
  const struct {
    const char* mode;
    KeyboardKind kind;
    std::string sent;  // after typing -2.5, pasting 2.5e3 and typing x
  } cases[] = {{"0", KeyboardKind::Decimal, "-2.5"},
               {"2", KeyboardKind::Decimal, "-2.5"},
               {"3", KeyboardKind::Text, "2.5e3x"}};
  std::string elements;
  for (int i = 0; i < 3; ++i) {
    elements += InputXml("ElementTag" + std::to_string(i),
                         std::string("inputMode=\"") + cases[i].mode + "\"");
  }
  Start(elements);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(std::string("mode ") + cases[i].mode);
    ElementCommandPage* command = Open(i);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(KeyboardKindOf(command->valueEntry()), cases[i].kind);
    UiActions::TypeText(command->valueEntry(), "-2.5");
    UiActions::TypeText(command->valueEntry(), "2.5e3");
    // Moves the cursor to the end without selecting, so that the "x" is added to the text and does
    // not replace it.
    command->valueEntry().end(false);
    QTest::keyClicks(&command->valueEntry(), "x");
    EXPECT_EQ(command->valueEntry().text().toStdString(), cases[i].sent);
    UiActions::ClickButton(command->sendButton());
    const std::vector<Sentence> sent = Commands();
    // The send option is off here, so each element adds one sentence: after the third, i is 2 and
    // the list holds 3.
    ASSERT_EQ(sent.size(), static_cast<std::size_t>(i) + 1);
    EXPECT_EQ(sent.back(), ValueCommand(page_->clientTag(), "Setpoint", cases[i].sent));
  }
}

TEST_F(ElementCommandPageTest, WithoutASourceNothingIsSentAndThePageStaysOpen) {
  Start(InputXml("ElementTag0", "", "9"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  UiActions::TypeText(command->valueEntry(), "7");
  UiActions::ClickButton(command->sendButton());
  EXPECT_EQ(platform_.navigation.TopPage(), command);
  // The element takes the text even though no source could send it, and the user gets no dialog;
  // the page staying open is the sign that nothing went out.
  EXPECT_EQ(Element(0).text(), "7");
  EXPECT_FALSE(platform_.dialogs.HasPending());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ElementCommandPageTest, PortraitStacksTheFramesLandscapePutsThemSideBySideAndKeepsTheEntry) {
  Start(InputXml("ElementTag0"));
  ShowWindow(QSize(400, 700));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  // Layout work waits in the event queue, so positions and directions are read only after it has
  // run; the same holds after the resize below.
  QCoreApplication::processEvents();
  EXPECT_EQ(command->commandStack().direction(), QBoxLayout::TopToBottom);
  EXPECT_LT(command->commandFrame().geometry().bottom(), command->bottomFrame().geometry().top());
  EXPECT_EQ(command->channelLabel().text().toStdString(), "Setpoint");
  EXPECT_EQ(command->valueEntry().text().toStdString(), Element(0).text());
  // The share of the frame's width need not be a whole number of pixels, so one pixel of rounding
  // is allowed.
  EXPECT_LE(command->valueEntry().maximumWidth(),
            ElementCommandPage::InputRowWidthShare * command->commandFrame().width() + 1);

  UiActions::TypeText(command->valueEntry(), "3.25");
  window_->resize(700, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(command->commandStack().direction(), QBoxLayout::LeftToRight);
  EXPECT_LT(command->commandFrame().geometry().right(), command->bottomFrame().geometry().left());
  EXPECT_EQ(command->valueEntry().text().toStdString(), "3.25");  // the resize kept it
}

TEST_F(ElementCommandPageTest, ADoubleClickOnAStateButtonSendsOnceAndOpensNoSecondPage) {
  Start(StateXml("ElementTag0"));
  ShowWindow(QSize(400, 700));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  QCoreApplication::processEvents();
  const QPoint at = InWindow(*command->stateButtons()[1]);
  CanvasView& canvas = Element(0).canvasView();
  // The button must lie above the element's canvas. Elsewhere, the second click would miss the
  // element once the page has closed, and the test would pass without proving anything.
  ASSERT_TRUE(QRect(canvas.mapTo(window_, QPoint(0, 0)), canvas.size()).contains(at));

  // The events go to the window and not to the button, so each one reaches whatever lies at that
  // point by then: the first click sends and closes the page, and the rest fall on what was below.
  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Commands(), std::vector<Sentence>{ValueCommand(page_->clientTag(), "Valve", "1")});
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_EQ(platform_.navigation.TopPage(), page_.get());
}

TEST_F(ElementCommandPageTest, ADoubleClickOnTheCloseButtonIsNoDoubleTapOnTheElementBelow) {
  Start(StateXml("ElementTag0"));
  ShowWindow(QSize(400, 700));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  QCoreApplication::processEvents();
  const QPoint at = InWindow(command->bottomButton());
  CanvasView& canvas = Element(0).canvasView();
  // As with the state button, the close button has to cover the canvas, or the second click could
  // not reach the element at all.
  ASSERT_TRUE(QRect(canvas.mapTo(window_, QPoint(0, 0)), canvas.size()).contains(at));

  QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ElementCommandPageTest, ClosingTwicePopsOnePage) {
  Start(StateXml("ElementTag0") + InputXml("ElementTag1"));
  ElementCommandPage* first = Open(0);
  ASSERT_NE(first, nullptr);
  // Opened by a direct call, because the first page covers the element.
  page_->OpenCommandPage(Element(1));  // a second page on top of the first
  auto* second = dynamic_cast<ElementCommandPage*>(platform_.navigation.TopPage());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);

  first->OnCancelClicked();  // not on top: nothing
  EXPECT_EQ(platform_.navigation.ModalCount(), 2);
  UiActions::ClickButton(second->bottomButton());
  // The second page has closed already, so these late calls must find that it is no longer on top.
  // Were one of them to pop regardless, the first page would go and the stack below would be
  // empty.
  second->OnCancelClicked();
  second->OnCloseClicked();
  EXPECT_EQ(platform_.navigation.ModalStack(), std::vector<Page*>{first});
  EXPECT_FALSE(platform_.dialogs.HasPending());  // the late settings control did nothing
}

TEST_F(ElementCommandPageTest, TheSettingsControlClosesThePageAndOpensTheElementsSettings) {
  Start(StateXml("ElementTag0"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  command->settingsItem().trigger();
  // One page and not two: the command page has closed and the settings page stands in its place.
  ASSERT_EQ(platform_.navigation.ModalCount(), 1);
  EXPECT_NE(dynamic_cast<DisplayElementSettingsPage*>(platform_.navigation.TopPage()), nullptr);
  EXPECT_FALSE(platform_.dialogs.HasPending());
}

TEST_F(ElementCommandPageTest, WhenTheElementsSettingsAreNotAllowedTheSettingsControlOnlyCloses) {
  Start(StateXml("ElementTag0"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  // Settings are switched off after the page has opened, so the permission has to be looked up
  // when the control is used and not remembered from opening.
  Element(0).SetSettingsEnabled(false);
  command->settingsItem().trigger();
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_FALSE(platform_.dialogs.HasPending());
}

TEST_F(ElementCommandPageTest, OnceItsElementIsGoneThePageOnlyCloses) {
  Start(StateXml("ElementTag0"));
  ElementCommandPage* command = Open(0);
  ASSERT_NE(command, nullptr);
  page_->LoadProfile(page_->profile());  // rebuilds the screens: the element goes
  EXPECT_EQ(command->element(), nullptr);
  // A layout pass without an element must do no harm: the window can still be resized while the
  // page is open.
  command->UpdateLayout();
  // The button still closes the page, but with no element there is no channel to address, so no
  // command goes out.
  UiActions::ClickButton(*command->stateButtons()[2]);
  EXPECT_EQ(platform_.navigation.ModalCount(), 0);
  EXPECT_TRUE(Commands().empty());
}

}  // namespace
