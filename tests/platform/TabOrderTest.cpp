// Tab follows the screen on a small page: the page's controls in the order its layouts show them,
// whenever they were made, then the bar's items; a page's scroll area is no stop and shows the
// control that takes the focus; a control that replaces another takes its place and its focus.
// Keys go through the window as a user's do.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/PageScrollArea.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/Page.h"
#include "platform/navigation/TabOrder.h"
#include "platform/testkit/TabWalk.h"
#include "platform/testkit/TestApplication.h"

namespace {

template <class W>
W* Make(QWidget* parent, const char* name) {
  auto* widget = new W(parent);
  widget->setObjectName(name);
  return widget;
}

// A modal page: an entry on top of a scroll area's content, a grid of buttons made column by
// column, a row laid out right to left, and the bar's Cancel and OK.
class GridPage : public Page {
 public:
  GridPage() {
    auto* pageLayout = new QVBoxLayout(this);
    area = Make<PageScrollArea>(this, "area");
    pageLayout->addWidget(area);
    auto* content = new QWidget;
    stack = new QVBoxLayout(content);
    stack->addWidget(Make<QLineEdit>(content, "entry"));
    auto* grid = new QGridLayout;
    grid->addWidget(Make<QPushButton>(content, "a"), 0, 0);
    grid->addWidget(Make<QPushButton>(content, "c"), 1, 0);
    grid->addWidget(Make<QPushButton>(content, "b"), 0, 1);
    grid->addWidget(Make<QPushButton>(content, "d"), 1, 1);
    stack->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->setDirection(QBoxLayout::RightToLeft);
    row->addWidget(Make<QPushButton>(content, "f"));
    row->addWidget(Make<QPushButton>(content, "e"));
    stack->addLayout(row);
    area->setWidget(content);
    AddToolbarItem("cancelItem", "Cancel", ToolbarItemOrder::Primary, {});
    AddToolbarItem("okItem", "OK", ToolbarItemOrder::Primary, {});
    UpdateTabOrder();
  }

  PageScrollArea* area;
  QVBoxLayout* stack;
};

class TabOrderTest : public QtTestBase {
 protected:
  void SetUp() override {
    nav.SetRootPage(root);
    window = nav.Window();
    window->resize(480, 480);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  static std::vector<std::string> RoundFrom(QWidget& first) {
    return TabWalk::Names(TabWalk::Stops(first));
  }
  static std::string Focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string("(none)");
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
  }

  Navigation nav;
  Page root;
  QStackedWidget* window = nullptr;
};

TEST_F(TabOrderTest, ControlsFollowTheLayoutsWheneverTheyWereMadeThenTheBar) {
  GridPage page;
  nav.PushModal(page);
  ASSERT_EQ(Focused(), "entry");  // the first control, not the scroll area
  QWidget& entry = *page.findChild<QWidget*>("entry");
  const std::vector<std::string> shown = {"entry", "a", "b", "c", "d", "e", "f"};
  std::vector<std::string> expected = shown;
  expected.insert(expected.end(), {"cancelItem", "okItem"});
  EXPECT_EQ(RoundFrom(entry), expected);

  // Made after the bar's items, a control comes after them until the page orders its stops.
  auto* late = Make<QPushButton>(page.area->widget(), "late");
  page.stack->insertWidget(1, late);
  late->show();
  std::vector<std::string> round = RoundFrom(entry);
  EXPECT_EQ(round.back(), "late");
  page.UpdateTabOrder();
  expected.insert(expected.begin() + 1, "late");
  EXPECT_EQ(RoundFrom(entry), expected);

  std::vector<QWidget*> controls = TabWalk::Stops(entry);
  controls.resize(shown.size() + 1);
  EXPECT_EQ(TabWalk::AgainstTheScreen(controls), std::vector<std::string>{});
  EXPECT_EQ(TabOrder::Stops(*page.area->widget()).size(), shown.size() + 1);
}

TEST_F(TabOrderTest, TheScrollAreaShowsTheControlThatTakesTheFocusHoweverItComes) {
  GridPage page;
  for (int i = 0; i < 30; ++i) {
    page.stack->addWidget(
        Make<QLineEdit>(page.area->widget(), ("line" + std::to_string(i)).c_str()));
  }
  page.UpdateTabOrder();
  window->resize(300, 200);
  nav.PushModal(page);
  QApplication::processEvents();
  QWidget& last = *page.findChild<QWidget*>("line29");
  QWidget& first = *page.findChild<QWidget*>("entry");
  // By code, by Shift+Tab from the bar's first item, by Tab from its last.
  const auto okItem = [&] {
    return qobject_cast<NavigationHost*>(page.parentWidget())
        ->NavigationBar()
        ->findChild<QWidget*>("okItem");
  };
  last.setFocus(Qt::OtherFocusReason);
  EXPECT_FALSE(last.visibleRegion().isEmpty());
  first.setFocus(Qt::OtherFocusReason);
  EXPECT_FALSE(first.visibleRegion().isEmpty());
  qobject_cast<NavigationHost*>(page.parentWidget())
      ->NavigationBar()
      ->findChild<QWidget*>("cancelItem")
      ->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(Focused(), "line29");
  EXPECT_FALSE(last.visibleRegion().isEmpty());
  okItem()->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Tab);
  ASSERT_EQ(Focused(), "entry");
  EXPECT_FALSE(first.visibleRegion().isEmpty());
}

TEST_F(TabOrderTest, AReplacementTakesThePlaceAndTheFocusOfTheControlItReplaces) {
  auto* layout = new QHBoxLayout(&root);
  QPushButton* buttons[3];
  const char* names[3] = {"one", "two", "three"};
  for (int i = 0; i < 3; ++i) layout->addWidget(buttons[i] = Make<QPushButton>(&root, names[i]));
  root.UpdateTabOrder();
  QApplication::processEvents();
  for (bool covered : {true, false}) {
    SCOPED_TRACE(covered ? "kept while covered" : "focused");
    QPushButton* old = buttons[1];
    old->setFocus(Qt::TabFocusReason);
    GridPage cover;
    if (covered) nav.PushModal(cover);
    auto* replacement = Make<QPushButton>(&root, "new");
    layout->insertWidget(1, replacement);
    replacement->show();
    NavigationHost::HandOverFocus(*old, *replacement);
    delete old;
    buttons[1] = replacement;
    if (covered) nav.PopModal(cover);
    EXPECT_EQ(Focused(), "new");
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focused(), "three");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), "one");
    replacement->setObjectName("two");
  }
}

}  // namespace
