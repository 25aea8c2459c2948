// The keyboard conventions of the platform layer, each shown once on a small page: Escape and
// Return, the focus of a page that opens, the Tab order through the bar, the arrow keys of lists
// and sliders, Return and Space on the bar's items, on tappable frames and on canvas views, and
// the focus ring. Keys go through the window as a user's do.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/controls/Frame.h"
#include "platform/controls/ListView.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/CanvasView.h"
#include "platform/navigation/FocusRing.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

// A modal form: an entry, a switch, a button, a list, and the bar's Cancel, OK and one secondary
// item (so the overflow button shows). Cancel and OK count their runs and close the page.
class FormPage : public Page {
 public:
  explicit FormPage(Navigation& navigation) {
    auto* layout = new QVBoxLayout(this);
    entry = Add<QLineEdit>(layout, "entry");
    toggle = Add<QCheckBox>(layout, "switch");
    button = Add<QPushButton>(layout, "button");
    OnClicked(*button, [this] { ++buttonRuns; });
    list = new ListView<std::string>(this);
    list->setObjectName("list");
    list->SetRowTemplate(
        [](const std::string& text) { return new QLabel(QString::fromStdString(text)); });
    list->SetItems({"a", "b", "c"});
    layout->addWidget(list);
    cancelItem =
        AddToolbarItem("cancelItem", "Cancel", ToolbarItemOrder::Primary, [this, &navigation] {
          ++cancelRuns;
          CloseModal(navigation);
        });
    okItem = AddToolbarItem("okItem", "OK", ToolbarItemOrder::Primary, [this, &navigation] {
      ++okRuns;
      CloseModal(navigation);
    });
    AddToolbarItem("moreItem", "Other", ToolbarItemOrder::Secondary, [] {});
    SetCancelControl(*cancelItem);
    SetConfirmControl(*okItem);
  }

  template <class W>
  W* Add(QVBoxLayout* layout, const char* name) {
    auto* widget = new W(this);
    widget->setObjectName(name);
    layout->addWidget(widget);
    return widget;
  }

  QLineEdit* entry;
  QCheckBox* toggle;
  QPushButton* button;
  ListView<std::string>* list;
  QAction* cancelItem;
  QAction* okItem;
  int cancelRuns = 0;
  int okRuns = 0;
  int buttonRuns = 0;
};

class KeyboardTest : public QtTestBase {
 protected:
  void SetUp() override {
    nav.SetRootPage(root);
    window = nav.Window();
    window->resize(480, 480);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
  }
  static std::string Focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
  }
  void FocusOn(QWidget& widget) {
    // Focus goes to a widget of the active window only, and a closed menu does not always hand
    // activation back to the window in time (offscreen, under load): the test asks for it.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    widget.setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &widget);
  }
  // The bar's button of the page's item, or its overflow button.
  static QWidget& BarButton(Page& page, const char* name) {
    auto* host = qobject_cast<NavigationHost*>(page.parentWidget());
    QAction* item = page.FindToolbarItem(name);
    return item ? *host->NavigationBar()->widgetForAction(item) : *host->findChild<QWidget*>(name);
  }

  Navigation nav;
  Page root;
  QStackedWidget* window = nullptr;
};

TEST_F(KeyboardTest, EscapeRunsTheCancelControlAndReturnTheConfirmControlOrTheFocusedButton) {
  struct Case {
    const char* focus;
    Qt::Key key;
    bool okEnabled;
    int cancels, oks, buttons;
  };
  const Case cases[] = {
      {"entry", Qt::Key_Escape, true, 1, 0, 0},
      {"entry", Qt::Key_Return, true, 0, 1, 0},
      {"entry", Qt::Key_Enter, true, 0, 1, 0},
      {"switch", Qt::Key_Return, true, 0, 1, 0},  // a switch is not pressed by Return
      {"list", Qt::Key_Return, true, 0, 1, 0},
      {"button", Qt::Key_Escape, true, 1, 0, 0},
      {"button", Qt::Key_Return, true, 0, 0, 1},
      {"cancelItem", Qt::Key_Return, true, 1, 0, 0},
      {"entry", Qt::Key_Return, false, 0, 0, 0},  // a disabled confirm item does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key));
    FormPage page(nav);
    page.okItem->setEnabled(c.okEnabled);
    nav.PushModal(page);
    FocusOn(*page.parentWidget()->findChild<QWidget*>(c.focus));
    Press(c.key);
    EXPECT_EQ(page.cancelRuns, c.cancels);
    EXPECT_EQ(page.okRuns, c.oks);
    EXPECT_EQ(page.buttonRuns, c.buttons);
    EXPECT_FALSE(page.toggle->isChecked());
    EXPECT_EQ(nav.ModalCount(), 1 - c.cancels - c.oks);
    nav.PopModal(page);
    ProcessEvents();
  }
}

TEST_F(KeyboardTest, APageThatOpensTakesTheFocusAndGivesItBackWhenItCloses) {
  FormPage lower(nav), upper(nav);
  nav.PushModal(lower);
  EXPECT_EQ(QApplication::focusWidget(), lower.entry);
  FocusOn(*lower.button);

  nav.PushModal(upper);
  EXPECT_EQ(QApplication::focusWidget(), upper.entry);
  Press(Qt::Key_Escape);
  EXPECT_EQ(nav.ModalStack(), std::vector<Page*>{&lower});
  EXPECT_EQ(QApplication::focusWidget(), lower.button);

  // Pushed again, a page opens as new: on its first control.
  nav.PushModal(upper);
  EXPECT_EQ(QApplication::focusWidget(), upper.entry);
}

TEST_F(KeyboardTest, APageThatOpensOrClosesTellsReadersOfNoControlOfThePageItLeaves) {
  // Readers follow every focus the toolkit reports: a control of the page being left, reported
  // after the new page's, is heard in its place.
  FormPage lower(nav), upper(nav);
  nav.PushModal(lower);
  lower.parentWidget()->layout()->activate();
  const auto focused = [](const AccessibleEvents& events) {
    std::vector<std::string> names;
    for (const auto& event : events.Of(QAccessible::Focus)) {
      names.push_back(event.object.toStdString());
    }
    return names;
  };
  for (QWidget* start : std::vector<QWidget*>{lower.entry, lower.list, lower.button,
                                              &BarButton(lower, OverflowButtonObjectName)}) {
    const std::string name = start->objectName().toStdString();
    SCOPED_TRACE(name);
    FocusOn(*start);
    AccessibleEvents events;
    nav.PushModal(upper);
    ProcessEvents();
    EXPECT_EQ(focused(events), std::vector<std::string>{"entry"});
    events.Clear();
    Press(Qt::Key_Escape);
    ProcessEvents();
    EXPECT_EQ(nav.TopPage(), &lower);
    EXPECT_EQ(focused(events), std::vector<std::string>{name});
  }
}

TEST_F(KeyboardTest, TabAndShiftTabReachEveryControlOfThePageAndTheBar) {
  // A page whose items come after its host was made (as a root page's may): the bar is rebuilt.
  CanvasView* canvas = new CanvasView(&root);
  canvas->setObjectName("canvas");
  (new QVBoxLayout(&root))->addWidget(canvas);
  root.AddToolbarItem("goToItem", "Go to", ToolbarItemOrder::Primary, [] {});
  root.AddToolbarItem("nextItem", "Next", ToolbarItemOrder::Primary, [] {});
  root.AddToolbarItem("otherItem", "Other", ToolbarItemOrder::Secondary, [] {});
  ProcessEvents();
  FormPage form(nav);
  struct Case {
    Page* page;
    std::vector<std::string> order;  // from the first control on
    Qt::KeyboardModifiers modifiers;
  };
  const std::vector<std::string> formOrder = {
      "entry", "switch", "button", "list", "cancelItem", "okItem", OverflowButtonObjectName};
  const std::vector<std::string> rootOrder = {"canvas", "goToItem", "nextItem",
                                              OverflowButtonObjectName};
  const Case cases[] = {{&form, formOrder, Qt::NoModifier},
                        {&form, formOrder, Qt::ShiftModifier},
                        {&root, rootOrder, Qt::NoModifier},
                        {&root, rootOrder, Qt::ShiftModifier}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.page == &form) + " " + std::to_string(c.modifiers));
    if (c.page == &form) {
      nav.PushModal(form);
      ASSERT_EQ(Focused(), c.order.front());  // a page that opens
    } else {
      FocusOn(*canvas);
    }
    const int n = static_cast<int>(c.order.size());
    const int step = c.modifiers == Qt::ShiftModifier ? n - 1 : 1;
    std::vector<std::string> visited, expected;
    for (int i = 1; i <= n; ++i) {
      Press(Qt::Key_Tab, c.modifiers);
      visited.push_back(Focused());
      expected.push_back(c.order[static_cast<size_t>(i * step % n)]);
    }
    EXPECT_EQ(visited, expected);
    if (c.page == &form) nav.PopModal(form);
  }
}

TEST_F(KeyboardTest, ArrowKeysMoveTheListsSelection) {
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  const Case cases[] = {{-1, Qt::Key_Down, 0}, {0, Qt::Key_Down, 1}, {2, Qt::Key_Down, 2},
                        {-1, Qt::Key_Up, 0},   {2, Qt::Key_Up, 1},   {0, Qt::Key_Up, 0}};
  FormPage page(nav);
  nav.PushModal(page);
  std::vector<int> changes;
  QObject::connect(page.list, &ListViewCore::selectionChanged,
                   [&](int i) { changes.push_back(i); });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    page.list->SetSelectedIndex(c.from);
    FocusOn(*page.list);
    changes.clear();
    Press(c.key);
    EXPECT_EQ(page.list->SelectedIndex(), c.to);
    EXPECT_EQ(changes, c.from == c.to ? std::vector<int>{} : std::vector<int>{c.to});
  }
}

TEST_F(KeyboardTest, ReturnAndSpaceRunTheBarsItemsAndOpenTheOverflowMenu) {
  int runs = 0;
  root.AddToolbarItem("nextItem", "Next", ToolbarItemOrder::Primary, [&] { ++runs; });
  root.AddToolbarItem("otherItem", "Other", ToolbarItemOrder::Secondary, [] {});
  root.parentWidget()->layout()->activate();
  ProcessEvents();
  QWidget& next = BarButton(root, "nextItem");
  QWidget& more = BarButton(root, OverflowButtonObjectName);
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    SCOPED_TRACE(key);
    runs = 0;
    FocusOn(next);
    Press(key);
    EXPECT_EQ(runs, 1);

    // The menu runs its own loop: look at it from inside, then close it. It opens on its item.
    FocusOn(more);
    bool menuShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        menuShown = menu->actions().size() == 1 && menu->activeAction() == menu->actions()[0];
        menu->close();
      }
    });
    closer.start(10);
    Press(key);
    EXPECT_TRUE(menuShown);
  }
}

TEST_F(KeyboardTest, TheOpenOverflowMenuIsInTheAccessibilityTree) {
  root.AddToolbarItem("screensItem", "Screens", ToolbarItemOrder::Secondary, [] {});
  root.AddToolbarItem("sourcesItem", "Sources", ToolbarItemOrder::Secondary, [] {});
  root.parentWidget()->layout()->activate();
  ProcessEvents();
  QWidget& more = BarButton(root, OverflowButtonObjectName);
  FocusOn(more);
  AccessibleEvents events;
  std::vector<std::string> whileOpen;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      // Closed however the checks end: a failed ASSERT returning early would leave the menu's
      // loop running and the test hanging instead of failing.
      const auto closeMenu = qScopeGuard([menu] { menu->close(); });
      whileOpen = ScreenReader::MenuItems();
      // It hangs below the button that opened it.
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(&more);
      EXPECT_TRUE(button->state().expanded);
      ASSERT_EQ(button->childCount(), 1);
      EXPECT_EQ(button->child(0)->object(), menu);
      EXPECT_EQ(button->indexOfChild(button->child(0)), 0);
    }
  });
  closer.start(10);
  Press(Qt::Key_Return);
  EXPECT_EQ(whileOpen, (std::vector<std::string>{"Screens", "Sources"}));
  EXPECT_TRUE(ScreenReader::MenuItems().empty());
  // Opened, it tells readers that its first item has the focus.
  const auto focus = events.Of(QAccessible::Focus);
  ASSERT_FALSE(focus.empty());
  EXPECT_EQ(focus.front().name.toStdString(), "Screens");
}

TEST_F(KeyboardTest, TappableFramesAndCanvasViewsAnswerTheKeysOfTheirGestures) {
  Frame plain(&root), tappable(&root);
  int taps = 0;
  QObject::connect(&tappable, &Frame::tapped, [&] { ++taps; });
  EXPECT_EQ(plain.focusPolicy(), Qt::NoFocus);  // a frame nobody taps is no control
  EXPECT_EQ(tappable.focusPolicy(), Qt::TabFocus);
  CanvasView canvas(&root);
  int doubleTaps = 0;
  std::vector<int> gestures;  // the double taps seen at each event of the second gesture
  QObject::connect(&canvas, &CanvasView::doubleTapped, [&] { ++doubleTaps; });
  QObject::connect(&canvas, &CanvasView::secondGesture, [&] { gestures.push_back(doubleTaps); });
  tappable.show();
  canvas.show();

  struct Case {
    QWidget* target;
    Qt::Key key;
    int taps, doubleTaps;
    std::vector<int> gestures;
  };
  const Case cases[] = {
      {&tappable, Qt::Key_Return, 1, 0, {}},   {&tappable, Qt::Key_Space, 1, 0, {}},
      {&canvas, Qt::Key_Return, 0, 1, {1, 1}},  // a double tap, then a whole hold
      {&canvas, Qt::Key_Enter, 0, 1, {1, 1}},  {&canvas, Qt::Key_Space, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target->metaObject()->className() + std::string(" key ") +
                 std::to_string(c.key));
    taps = doubleTaps = 0;
    gestures.clear();
    FocusOn(*c.target);
    Press(c.key);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(doubleTaps, c.doubleTaps);
    EXPECT_EQ(gestures, c.gestures);
  }
}

TEST_F(KeyboardTest, ASlidersKeysMoveItByItsSteps) {
  struct Case {
    Qt::Key key;
    double to;
  };
  const Case cases[] = {{Qt::Key_Right, 0.51}, {Qt::Key_Up, 0.51},     {Qt::Key_Left, 0.49},
                        {Qt::Key_Down, 0.49},  {Qt::Key_PageUp, 0.75}, {Qt::Key_PageDown, 0.25}};
  Slider slider(&root);
  slider.SetKeySteps(0.01, 0.25);
  slider.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    slider.SetValue(0.5);
    FocusOn(*slider.Track());
    Press(c.key);
    EXPECT_DOUBLE_EQ(slider.Value(), c.to);
  }
  slider.SetValue(0.99);
  Press(Qt::Key_PageUp);
  EXPECT_EQ(slider.Value(), 1.0);  // kept within the range
}

TEST_F(KeyboardTest, TheFocusRingSurroundsTheFocusedControl) {
  FormPage page(nav);
  nav.PushModal(page);
  page.parentWidget()->layout()->activate();
  auto* ring = window->findChild<FocusRing*>();
  ASSERT_NE(ring, nullptr);
  // Over the page's host, which the window raised as it showed it.
  EXPECT_EQ(window->children().back(), ring);
  for (QWidget* control :
       std::vector<QWidget*>{page.entry, page.button, &BarButton(page, "okItem")}) {
    SCOPED_TRACE(control->objectName().toStdString());
    FocusOn(*control);
    const QRect at(control->mapTo(window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->Target(), control);
    EXPECT_EQ(ring->geometry(), at.adjusted(-FocusRing::kWidth, -FocusRing::kWidth,
                                            FocusRing::kWidth, FocusRing::kWidth));
  }
  // It follows its control, and leaves with the focus.
  page.button->move(page.button->pos() + QPoint(7, 3));
  const QRect moved(page.button->mapTo(window, QPoint(0, 0)), page.button->size());
  FocusOn(*page.button);
  page.button->move(page.button->pos() + QPoint(5, 0));
  EXPECT_EQ(ring->geometry().topLeft(),
            moved.topLeft() + QPoint(5 - FocusRing::kWidth, -FocusRing::kWidth));
  page.button->clearFocus();
  EXPECT_FALSE(ring->isVisible());
}

}  // namespace
