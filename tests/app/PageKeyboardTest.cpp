// Every page of the application as a keyboard and screen-reader user meets it, over a real main
// page in a real window (offscreen): where the focus starts, the Tab order against the screen,
// where the focus comes back to when a page closes, and a table per page of what a screen reader
// hears at each Tab stop (written into the artifact folder). Keys go through the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PageWiring.h"
#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"
#include "display/ElementCommandPage.h"
#include "display/MainDisplayPage.h"
#include "display/Pane.h"
#include "display/PaneContainer.h"
#include "platform/controls/ListViewCore.h"
#include "platform/drawing/CanvasView.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TabWalk.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/TestPlatform.h"
#include "platform/testkit/UiActions.h"
#include "tests/app/AppTestKit.h"

namespace {

// One screen of rows: a bar (two bands) and an indicator above, a state text and an input below.
std::string Screen() {
  const std::string common = " decimals=\"1\" weight=\"1\" sourceId=\"0\"";
  return "<ScreenTag name=\"Main\" kind=\"1\"><PaneTag0 weight=\"1\">"
         "<ElementTag0 name=\"Level\" caption=\"Level\" kind=\"4\"" +
         common +
         " minimum=\"0\" maximum=\"100\" thresholdCount=\"2\" threshold1=\"10\""
         " bandColor1=\"#FF00FF00\" threshold2=\"50\" bandColor2=\"#FFFF0000\"/>"
         "<ElementTag1 name=\"Heading\" caption=\"Heading\" kind=\"21\"" +
         common +
         "/></PaneTag0><PaneTag1 weight=\"1\">"
         "<ElementTag0 name=\"Valve\" caption=\"Valve\" kind=\"11\"" +
         common +
         " stateCount=\"3\" stateText1=\"Shut\" stateText2=\"Half\" stateText3=\"Open\"/>"
         "<ElementTag1 name=\"Setpoint\" caption=\"Setpoint\" kind=\"16\"" +
         common + "/></PaneTag1></ScreenTag>";
}

// The pages, each with the way a user opens it.
enum class Opened {
  Main,
  Sources,
  SourceEditor,
  BarSettings,
  IndicatorSettings,
  ColorPicker,
  TextPicker,
  LayoutEditor,
  StateCommand,
  InputCommand
};

struct PageCase {
  Opened page;
  const char* name;
  // The control that has the focus when the page opens.
  const char* firstFocus;
};

const PageCase kPages[] = {
    {Opened::Main, "main-page", ElementCanvasObjectName},
    {Opened::Sources, "source-list", "nameEntry"},
    {Opened::SourceEditor, "source-editor", "typePicker"},
    {Opened::BarSettings, "element-settings-bar", "sourcePicker"},
    {Opened::IndicatorSettings, "element-settings-indicator", "sourcePicker"},
    {Opened::ColorPicker, "colour-picker", nullptr},
    {Opened::TextPicker, "text-picker", nullptr},
    {Opened::LayoutEditor, "layout-editor-rows", "nameEntry"},
    {Opened::StateCommand, "command-page-state", "sendOptionSwitch"},
    {Opened::InputCommand, "command-page-input", "sendOptionSwitch"},
};

class PageKeyboardTest : public QtTestBase {
 protected:
  void SetUp() override { Start(QSize(1280, 800)); }
  void TearDown() override {
    CloseAll();
    page_.reset();
  }

  void Start(QSize size) {
    AppTestKit::ProfileFixture fixture;
    fixture.port = AppTestKit::FreePortPair();
    fixture.screens = Screen();
    const std::filesystem::path folder(dir_.path().toStdString());
    AppTestKit::WriteProfile(folder, fixture);
    page_ = std::make_unique<MainDisplayPage>(platform_.Services(), folder, PageWiring::Maker());
    nav().SetRootPage(*page_);
    window_ = nav().Window();
    Resize(size);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }
  void Resize(QSize size) {
    window_->resize(size);
    ProcessEvents();
  }

  Navigation& nav() { return platform_.navigation; }
  Page& Top() { return *nav().TopPage(); }
  DisplayElement& Element(int pane, int index) const {
    return *page_->Screen(0)
                ->panes()
                .at(static_cast<std::size_t>(pane))
                ->elements()
                .at(static_cast<std::size_t>(index));
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window_->windowHandle(), key, modifiers);
    ProcessEvents();
  }
  void PressOn(QWidget& control, Qt::Key key) {
    control.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &control);
    Press(key);
  }
  template <class W = QWidget>
  W& Child(QWidget& root, const char* name) {
    auto* child = root.findChild<W*>(name);
    EXPECT_NE(child, nullptr) << name;
    return *child;
  }

  // Opens the page as a user does; false when it did not open.
  bool Open(Opened which) {
    switch (which) {
      case Opened::Main:
        return true;
      case Opened::Sources:
        PageWiring::Of(*page_).OpenSourceList();
        break;
      case Opened::SourceEditor:
        if (!Open(Opened::Sources)) return false;
        UiActions::ClickButton(Top(), "editButton");
        break;
      case Opened::BarSettings:
        PressOn(Element(0, 0).canvasView(), Qt::Key_Return);
        break;
      case Opened::IndicatorSettings:
        PressOn(Element(0, 1).canvasView(), Qt::Key_Return);
        break;
      case Opened::ColorPicker:
        if (!Open(Opened::BarSettings)) return false;
        PressOn(Child(Top(), "fillSwatch"), Qt::Key_Return);
        break;
      case Opened::TextPicker:
        if (!Open(Opened::BarSettings)) return false;
        PressOn(Child(Top(), "chooseChannelButton"), Qt::Key_Return);
        break;
      case Opened::LayoutEditor:
        page_->EditScreen();
        break;
      case Opened::StateCommand:
        PressOn(Element(1, 0).canvasView(), Qt::Key_Return);
        break;
      case Opened::InputCommand:
        PressOn(Element(1, 1).canvasView(), Qt::Key_Return);
        break;
    }
    ProcessEvents();
    return nav().ModalCount() > 0;
  }
  void CloseAll() {
    while (nav().ModalCount() > 0) nav().PopModal();
    ProcessEvents();
  }

  // The page's first control: the focus it opened with, or on the main page its first tile.
  QWidget* FirstFocus(Opened which) {
    if (which == Opened::Main) return &Element(0, 0).canvasView();
    return QApplication::focusWidget();
  }
  // The stops of one round of Tab from the page's first focus, split into the page's controls and
  // the bar's items; `barFirst` tells whether a page control came after a bar item.
  struct Round {
    std::vector<QWidget*> controls;
    std::vector<QWidget*> items;
    bool controlAfterItem = false;
  };
  Round TabRound(Opened which) {
    Round round;
    QWidget* first = FirstFocus(which);
    if (first == nullptr) return round;
    QWidget* bar = qobject_cast<NavigationHost*>(Top().parentWidget())->NavigationBar();
    for (QWidget* stop : TabWalk::Stops(*first)) {
      if (bar->isAncestorOf(stop)) {
        round.items.push_back(stop);
      } else {
        round.controlAfterItem = round.controlAfterItem || !round.items.empty();
        round.controls.push_back(stop);
      }
    }
    return round;
  }

  QTemporaryDir dir_;
  TestPlatform platform_;
  std::unique_ptr<MainDisplayPage> page_;
  QStackedWidget* window_ = nullptr;
};

bool IsPageScrollArea(QWidget* widget) {
  return qobject_cast<QScrollArea*>(widget) != nullptr &&
         qobject_cast<ListViewCore*>(widget) == nullptr;
}

TEST_F(PageKeyboardTest, APageOpensOnItsFirstControlAndItsScrollAreaIsNoTabStop) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(c.page) || c.page == Opened::Main);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (c.firstFocus != nullptr && c.page != Opened::Main) {
      EXPECT_EQ(focus->objectName().toStdString(), c.firstFocus);
    }
    EXPECT_FALSE(IsPageScrollArea(focus));
    for (QWidget* stop : TabWalk::Stops(*FirstFocus(c.page))) {
      EXPECT_FALSE(IsPageScrollArea(stop)) << stop->objectName().toStdString();
    }
    CloseAll();
  }
}

TEST_F(PageKeyboardTest, TheScrollAreaBringsEachFocusedControlIntoSight) {
  Resize(QSize(400, 300));
  ASSERT_TRUE(Open(Opened::BarSettings));
  const Round round = TabRound(Opened::BarSettings);
  ASSERT_GT(round.controls.size(), 10u);
  ASSERT_FALSE(round.items.empty());
  // From the first control on, Tab by Tab, through the bar and round to the first control again,
  // then back with Shift+Tab from the bar: each control shows as it takes the focus.
  std::vector<QWidget*> stops = round.controls;
  stops.insert(stops.end(), round.items.begin(), round.items.end());
  stops.push_back(round.controls.front());
  const auto expectShown = [](QWidget* focus) {
    EXPECT_FALSE(focus->visibleRegion().isEmpty()) << focus->objectName().toStdString();
  };
  for (std::size_t i = 1; i < stops.size(); ++i) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), stops[i]);
    expectShown(stops[i]);
  }
  round.items.front()->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), round.controls.back());
  expectShown(round.controls.back());
}

TEST_F(PageKeyboardTest, TabGoesThroughEveryPageAsItsScreenShowsItThenTheBar) {
  for (QSize size : {QSize(1280, 800), QSize(480, 800)}) {
    Resize(size);
    for (const PageCase& c : kPages) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width()));
      ASSERT_TRUE(Open(c.page) || c.page == Opened::Main);
      Resize(size);
      const Round round = TabRound(c.page);
      EXPECT_GT(round.controls.size(), 1u);
      EXPECT_FALSE(round.controlAfterItem);
      EXPECT_EQ(TabWalk::AgainstTheScreen(round.controls), std::vector<std::string>{});
      EXPECT_EQ(TabWalk::AgainstTheScreen(round.items), std::vector<std::string>{});
      CloseAll();
    }
  }
}

// The orders that the screen shows where controls are made after others.
TEST_F(PageKeyboardTest, ControlsMadeLaterTakeTheirPlaceInTheTabOrder) {
  const auto names = [](const std::vector<QWidget*>& stops) { return TabWalk::Names(stops); };
  const auto position = [](const std::vector<std::string>& order, const std::string& name) {
    return std::find(order.begin(), order.end(), name) - order.begin();
  };

  // The kind panel, made when the kind is chosen, sits between the colours and the preview.
  ASSERT_TRUE(Open(Opened::BarSettings));
  std::vector<std::string> order = names(TabRound(Opened::BarSettings).controls);
  EXPECT_LT(position(order, "frameSwatch"), position(order, "maxEntry"));
  EXPECT_LT(position(order, "maxEntry"), position(order, "previewSwitch"));
  EXPECT_EQ(order.back(), ElementCanvasObjectName);  // the preview
  // A band added now comes after the bands before it and before the preview.
  UiActions::ClickButton(Top(), "addButton");
  order = names(TabRound(Opened::BarSettings).controls);
  EXPECT_EQ(std::count(order.begin(), order.end(), "bandEntry"), 3);
  EXPECT_LT(position(order, "percentSwitch"), position(order, "bandEntry"));
  EXPECT_LE(order.rend() - std::find(order.rbegin(), order.rend(), "bandFrame"),
            position(order, "previewSwitch"));
  CloseAll();

  // The state buttons come before Close, as they show.
  ASSERT_TRUE(Open(Opened::StateCommand));
  Round round = TabRound(Opened::StateCommand);
  EXPECT_EQ(names(round.controls),
            (std::vector<std::string>{"sendOptionSwitch", "stateButton0", "stateButton1",
                                      "stateButton2", "bottomButton"}));
  EXPECT_EQ(names(round.items), std::vector<std::string>{CommandSettingsItemObjectName});
  CloseAll();

  // The division editor's controls in pane order, also after a pane is added.
  ASSERT_TRUE(Open(Opened::LayoutEditor));
  const std::vector<std::string> form = {"nameEntry", "kindPicker", "orientationPicker",
                                         "addPaneButton", "removePaneButton"};
  const auto pane = [](int p) {
    const std::string n = std::to_string(p);
    return std::vector<std::string>{"elementCountPicker" + n, "paneWeightPicker" + n,
                                    "elementWeightPicker" + n + "_0",
                                    "elementWeightPicker" + n + "_1"};
  };
  std::vector<std::string> expected = form;
  for (int p : {0, 1}) {
    for (const std::string& name : pane(p)) expected.push_back(name);
  }
  round = TabRound(Opened::LayoutEditor);
  // The drawn preview only shows what the pickers set: no stop of its own.
  std::vector<std::string> controls = names(round.controls);
  EXPECT_EQ(controls, expected);
  EXPECT_EQ(names(round.items),
            (std::vector<std::string>{CancelItemObjectName, SaveItemObjectName}));
  UiActions::ClickButton(Top(), "addPaneButton");
  round = TabRound(Opened::LayoutEditor);
  controls = names(round.controls);
  expected.insert(expected.end(),
                  {"elementCountPicker2", "paneWeightPicker2", "elementWeightPicker2_0"});
  EXPECT_EQ(controls, expected);
  EXPECT_FALSE(round.controlAfterItem);
  CloseAll();

  // A new screen's tiles come before the bar, as another screen's do.
  page_->NewScreen();
  ProcessEvents();
  UiActions::ClickToolbarItem(Top(), SaveItemObjectName);
  ProcessEvents();
  ASSERT_EQ(nav().ModalCount(), 0);
  ASSERT_EQ(page_->ScreenCount(), 2);
  PaneContainer& added = *page_->Screen(1);
  ASSERT_TRUE(added.isVisible());
  QWidget& tile = added.panes().at(0)->elements().at(0)->canvasView();
  QWidget* bar = qobject_cast<NavigationHost*>(page_->parentWidget())->NavigationBar();
  const std::vector<QWidget*> stops = TabWalk::Stops(tile);
  ASSERT_GE(stops.size(), 2u);
  EXPECT_FALSE(bar->isAncestorOf(stops[0]));
  EXPECT_TRUE(bar->isAncestorOf(stops[1]));
  EXPECT_TRUE(bar->isAncestorOf(stops.back()));
}

TEST_F(PageKeyboardTest, TheFocusComesBackToTheElementItsPageWasOpenedFrom) {
  struct Case {
    int pane, index;
    bool byKey;  // Return on the focused tile, else a double tap
    const char* close;
  };
  const Case cases[] = {
      {0, 0, true, SaveItemObjectName},
      {0, 0, false, SaveItemObjectName},
      {0, 1, true, CancelItemObjectName},
      {0, 1, false, "escape"},
      {1, 0, true, "stateButton1"},
      {1, 0, false, "bottomButton"},
      {1, 1, true, "sendButton"},
      {1, 1, false, "escape"},
      {1, 1, true, CommandSettingsItemObjectName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pane) + "/" + std::to_string(c.index) + " " + c.close);
    // Somewhere else first, so that only the opening can put the focus on the element.
    Element(1 - c.pane, 1 - c.index).canvasView().setFocus(Qt::TabFocusReason);
    if (c.byKey) {
      PressOn(Element(c.pane, c.index).canvasView(), Qt::Key_Return);
    } else {
      Element(c.pane, c.index).canvasView().InjectDoubleTap();
      ProcessEvents();
    }
    ASSERT_EQ(nav().ModalCount(), 1);
    const std::string close = c.close;
    if (close == "escape") {
      Press(Qt::Key_Escape);
    } else if (Top().FindToolbarItem(close) != nullptr) {
      UiActions::ClickToolbarItem(Top(), close);
    } else {
      UiActions::ClickButton(Top(), close);
    }
    ProcessEvents();
    if (close == CommandSettingsItemObjectName) {
      // The settings page opened from the command page: Save returns to the element too.
      ASSERT_EQ(nav().ModalCount(), 1);
      UiActions::ClickToolbarItem(Top(), SaveItemObjectName);
      ProcessEvents();
    }
    ASSERT_EQ(nav().ModalCount(), 0);
    // The element as it is now (a Save replaced it), in its place among the tiles.
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, &Element(c.pane, c.index).canvasView());
    const int position = 2 * c.pane + c.index;
    Press(Qt::Key_Tab);
    QWidget* next =
        position < 3 ? &Element((position + 1) / 2, (position + 1) % 2).canvasView() : nullptr;
    if (next != nullptr) {
      EXPECT_EQ(QApplication::focusWidget(), next);
    }
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), focus);
  }
}

// The note's evidence: per page, what a screen reader hears at each Tab stop, in Tab order.
TEST_F(PageKeyboardTest, WritesWhatAScreenReaderHearsOnEveryPage) {
  const std::string folder = Artifacts::Directory() + "/screen-reader";
  std::filesystem::create_directories(folder);
  const auto cell = [](QString text) {
    return text.replace('|', QStringLiteral("\\|")).replace('\n', ' ').toStdString();
  };
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open(c.page) || c.page == Opened::Main);
    QWidget* first = FirstFocus(c.page);
    ASSERT_NE(first, nullptr);
    first->setFocus(Qt::TabFocusReason);
    const auto stops = ScreenReader::TabOrder(Top(), 300);
    std::string table = "# " + std::string(c.name) + " (" + Top().Title() + ")\n\n" +
                        "| stop | object name | label | role | value |\n|---|---|---|---|---|\n";
    int n = 0;
    for (const auto& [name, heard] : stops) {
      table += "| " + std::to_string(++n) + " | " + cell(name) + " | " + cell(heard.label) + " | " +
               cell(heard.role) + " | " + cell(heard.value) + " |\n";
      EXPECT_FALSE(heard.label.isEmpty()) << name.toStdString();
    }
    EXPECT_GT(n, 1);
    QFile file(QString::fromStdString(folder + "/" + c.name + ".md"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(table));
    CloseAll();
  }
}

}  // namespace
