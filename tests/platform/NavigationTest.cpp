/*
 * Exercises the navigation stack: modal pages pushed over a root and popped again, the bar with
 * its title, items and overflow menu, and what assistive tools are told. Each test builds its own
 * Navigation and pages. A page on the stack sits in a host, reached through parentWidget(), which
 * carries the bar and is the widget the window shows. Hosts of popped pages go by deferred
 * deletion, so tests call ProcessEvents before they check what is left.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/NavigationTexts.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/Artifacts.h"
#include "platform/testkit/ControlNames.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

// Counts the two notices separately, so a test sees a missing notice as well as a repeated one.
class CountingPage : public Page {
 public:
  void OnAppearing() override { ++appearing; }
  void OnDisappearing() override { ++disappearing; }
  int appearing = 0;
  int disappearing = 0;
};

class NavigationTest : public QtTestBase {};

TEST_F(NavigationTest, PushAndPopMoveTheTopPage) {
  Navigation nav;
  CountingPage root, editor;
  nav.SetRootPage(root);
  EXPECT_EQ(nav.TopPage(), &root);
  bool pushed = false;
  nav.PushModal(editor, [&] { pushed = true; });
  // The callback has already run when PushModal returns; no turn of the event loop is needed. The
  // same holds for PopModal below.
  EXPECT_TRUE(pushed);
  EXPECT_EQ(nav.TopPage(), &editor);
  EXPECT_EQ(nav.ModalCount(), 1);
  EXPECT_EQ(root.disappearing, 1);
  EXPECT_EQ(editor.appearing, 1);
  bool popped = false;
  nav.PopModal([&] { popped = true; });
  EXPECT_TRUE(popped);
  EXPECT_EQ(nav.TopPage(), &root);
  EXPECT_EQ(editor.disappearing, 1);
  // Two appearances: one as the root page, one when the pop uncovered it.
  EXPECT_EQ(root.appearing, 2);
  nav.PopModal();  // nothing left to pop
  EXPECT_EQ(nav.TopPage(), &root);
}

// A reader hears that a covered page hides and an uncovered one shows, not that each of its
// controls does: a page of hundreds would keep the reader busy before it speaks the new page.
TEST_F(NavigationTest, CoveringAndUncoveringAPageTellsTheBusOfItsHostOnly) {
  Navigation nav;
  Page root;
  auto* layout = new QVBoxLayout(&root);
  std::vector<QPushButton*> buttons;
  for (int i = 0; i < 20; ++i) {
    // Made without a parent; adding it to root's layout makes it a child of root, which then owns
    // it.
    buttons.push_back(new QPushButton(QString::number(i)));
    layout->addWidget(buttons.back());
  }
  Page editor;
  new QPushButton("Apply", &editor);
  nav.SetRootPage(root);
  QStackedWidget* window = nav.Window();
  window->show();
  // Counts the events of one type that belong to root's buttons. An event is matched by its
  // accessible id, so those of the host or of the editor's own button do not count.
  const auto insideRoot = [&](const AccessibleEvents& events, QAccessible::Event type) {
    int count = 0;
    for (const auto& event : events.Of(type)) {
      for (QPushButton* button : buttons) {
        if (event.id == QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button))) {
          ++count;
        }
      }
    }
    return count;
  };
  {
    // A fresh recorder in each block keeps the events of the push out of the counts for the pop.
    AccessibleEvents events;
    nav.PushModal(editor);
    // The buttons really are hidden along with their page, so the zero below means that the hiding
    // went unreported, not that nothing happened.
    EXPECT_FALSE(buttons.front()->isVisible());
    EXPECT_EQ(insideRoot(events, QAccessible::ObjectHide), 0);
    EXPECT_GE(events.Of(QAccessible::ObjectHide).size(), 1u);  // the root's host
  }
  {
    AccessibleEvents events;
    nav.PopModal();
    EXPECT_TRUE(buttons.front()->isVisible());
    EXPECT_EQ(insideRoot(events, QAccessible::ObjectShow), 0);
    EXPECT_GE(events.Of(QAccessible::ObjectShow).size(), 1u);
  }
  // Outside the swap a control's own showing is told as ever.
  AccessibleEvents events;
  buttons.front()->hide();
  // This also shows that insideRoot can find a button's event at all, which gives the zeros above
  // their meaning.
  EXPECT_EQ(insideRoot(events, QAccessible::ObjectHide), 1);
}

TEST_F(NavigationTest, PoppedPageIsKeptAndCanBePushedAgain) {
  Navigation nav;
  Page root;
  auto editor = std::make_unique<Page>();
  editor->SetTitle("Editor");
  nav.SetRootPage(root);
  QStackedWidget* window = nav.Window();
  // Pushed by reference, the page stays the test's property. Pushing a unique_ptr, as the next
  // test does, hands it over instead.
  nav.PushModal(*editor);
  EXPECT_EQ(window->currentWidget(), editor->parentWidget());
  nav.PopModal();
  ProcessEvents();  // deferred deletions run: the page must survive them
  // The pop has taken the page out of its host. As a child still, it would have been deleted
  // together with the host.
  EXPECT_EQ(editor->parentWidget(), nullptr);
  nav.PushModal(*editor);
  EXPECT_EQ(nav.TopPage(), editor.get());
  EXPECT_EQ(window->currentWidget(), editor->parentWidget());
  nav.PopModal();
  ProcessEvents();
  EXPECT_EQ(window->currentWidget()->findChild<Page*>(), &root);
}

TEST_F(NavigationTest, OwnedPageIsDestroyedAfterItsPop) {
  Navigation nav;
  Page root;
  nav.SetRootPage(root);
  auto page = std::make_unique<Page>();
  // A QPointer turns null by itself when its object is destroyed, so it can still be asked after
  // the unique_ptr was moved away and the page is gone.
  QPointer<Page> watch = page.get();
  nav.PushModal(std::move(page));
  EXPECT_EQ(nav.TopPage(), watch.data());
  nav.PopModal();
  ProcessEvents();
  EXPECT_TRUE(watch.isNull());
}

TEST_F(NavigationTest, PushesBeforeTheWindowAreShownWhenItExists) {
  Navigation nav;
  Page root, first, second;
  nav.SetRootPage(root);
  nav.PushModal(first);
  nav.PushModal(second);
  EXPECT_FALSE(nav.HasWindow());
  QStackedWidget* window = nav.Window();
  // One host each for root, first and second, although no window existed when they were pushed.
  EXPECT_EQ(window->count(), 3);
  EXPECT_EQ(window->currentWidget(), second.parentWidget());
  nav.PopModal();
  EXPECT_EQ(window->currentWidget(), first.parentWidget());
}

TEST_F(NavigationTest, ALongTitleIsShortenedAndNeverPushesTheItemsAway) {
  Navigation nav;
  Page root;
  // Two primary items and, because of the secondary one, the overflow button: three buttons share
  // the 480 pixels with the title.
  root.AddToolbarItem("cancelItem", "Cancel", ToolbarItemOrder::Primary, [] {});
  root.AddToolbarItem("saveItem", "Save", ToolbarItemOrder::Primary, [] {});
  root.AddToolbarItem("deleteItem", "Delete", ToolbarItemOrder::Secondary, [] {});
  nav.SetRootPage(root);
  QStackedWidget* window = nav.Window();
  window->resize(480, 300);
  window->show();
  // The run of wide letters makes the text too long for the room beside the buttons, which the
  // width check below relies on.
  const std::string title =
      "Settings: " + std::string(20, 'W') + " pressure of the second pump in the engine room";
  for (const std::string& shown : {std::string("Settings: Speed"), title}) {
    root.SetTitle(shown);
    ProcessEvents();
    auto* bar = window->findChild<QToolBar*>(NavigationBarObjectName);
    ASSERT_NE(bar, nullptr);
    for (const char* item : {"cancelItem", "saveItem", OverflowButtonObjectName}) {
      auto* button = bar->findChild<QToolButton*>(item);
      ASSERT_NE(button, nullptr) << item;
      EXPECT_TRUE(button->isVisible()) << shown << " " << item;
      EXPECT_LE(button->geometry().right(), bar->width()) << shown << " " << item;
    }
    // The bar's own overflow ("»") stays hidden: nothing went into it.
    auto* extension = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    // The name looked up is Qt's internal one for the button a QToolBar shows when its items do
    // not fit. No such button at all passes too.
    EXPECT_TRUE(extension == nullptr || !extension->isVisible()) << shown;
    auto* label = bar->findChild<QLabel*>(NavigationTitleObjectName);
    ASSERT_NE(label, nullptr);
    // A short title shows whole; a long one gives way.
    const int whole = label->fontMetrics().horizontalAdvance(QString::fromStdString(shown));
    // Compares two truth values, so it checks both ways: for the short title the label must be at
    // least as wide as the text, for the long one it must be narrower.
    EXPECT_EQ(label->contentsRect().width() >= whole, shown != title) << shown;
    // Assistive tools read the whole title, whatever part of it the bar shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name).toStdString(),
              shown);
  }
}

TEST_F(NavigationTest, ToolbarItemsAreFoundByObjectNameWhateverTheirText) {
  Navigation nav;
  Page root;
  root.SetTitle("Main");
  int screens = 0, lock = 0;
  QAction* next =
      root.AddToolbarItem("nextItem", "Next", ToolbarItemOrder::Primary, [&] { ++screens; });
  QAction* lockItem =
      root.AddToolbarItem("lockItem", "Lock", ToolbarItemOrder::Secondary, [&] { ++lock; });
  nav.SetRootPage(root);
  // Despite its name this variable is the toolbar, searched for inside the page's host.
  auto* host = root.parentWidget()->findChild<QToolBar*>(NavigationBarObjectName);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->actions().contains(next));
  EXPECT_FALSE(host->actions().contains(lockItem));  // secondary items live in the menu
  // The bar's button for a primary item carries the item's name; it shows the item's text.
  auto* nextButton = host->findChild<QToolButton*>("nextItem");
  ASSERT_NE(nextButton, nullptr);
  EXPECT_EQ(nextButton->text(), "Next");
  EXPECT_EQ(ControlNames::Unnamed(*root.parentWidget()), std::vector<std::string>{});
  EXPECT_TRUE(UiActions::ClickToolbarItem(root, "nextItem"));
  // lockItem is not among the bar's actions, yet the click helper reaches it by name without the
  // menu being opened first.
  EXPECT_TRUE(UiActions::ClickToolbarItem(root, "lockItem"));
  EXPECT_FALSE(UiActions::ClickToolbarItem(root, "Next"));  // a text is no name
  EXPECT_FALSE(UiActions::ClickToolbarItem(root, "missingItem"));
  EXPECT_EQ(screens, 1);
  EXPECT_EQ(lock, 1);
  lockItem->setText("Unlock");
  EXPECT_TRUE(UiActions::ClickToolbarItem(root, "lockItem"));
  EXPECT_EQ(lock, 2);
  next->setEnabled(false);
  // A disabled item is refused: the helper returns false and the count stays at 1.
  EXPECT_FALSE(UiActions::ClickToolbarItem(root, "nextItem"));
  EXPECT_EQ(screens, 1);
  // OrderOf is given the action alone, without its page. Neither the new text nor the disabled
  // state has changed the answer.
  EXPECT_EQ(Page::OrderOf(next), ToolbarItemOrder::Primary);
  EXPECT_EQ(Page::OrderOf(lockItem), ToolbarItemOrder::Secondary);
}

TEST_F(NavigationTest, TheOverflowMenuHoldsTheSecondaryItemsInOrderWhenItOpens) {
  Navigation nav;
  Page page;
  page.AddToolbarItem("saveItem", "Save", ToolbarItemOrder::Primary, [] {});
  QAction* first = page.AddToolbarItem("switchItem", "Switch", ToolbarItemOrder::Secondary, [] {});
  QAction* second = page.AddToolbarItem("copyItem", "Copy", ToolbarItemOrder::Secondary, [] {});
  // No root page and no window here: a pushed page gets its host, with bar and menu, all the same.
  nav.PushModal(page);
  auto* overflow = page.parentWidget()->findChild<QToolButton*>(OverflowButtonObjectName);
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->accessibleName().toStdString(), OverflowButtonAccessibleName);
  QMenu* menu = overflow->menu();
  ASSERT_NE(menu, nullptr);
  // Emitting the signal by hand stands for opening the menu, without a popup on the screen and the
  // event loop it would run.
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions(), (QList<QAction*>{first, second}));
  // An item added later is there the next time the menu opens, once.
  QAction* third = page.AddToolbarItem("deleteItem", "Delete", ToolbarItemOrder::Secondary, [] {});
  emit menu->aboutToShow();
  EXPECT_EQ(menu->actions(), (QList<QAction*>{first, second, third}));
  nav.PopModal();
}

TEST_F(NavigationTest, AKeptPagesMenuItemsAreWholeNodesEachTimeItIsPushed) {
  Navigation nav;
  Page root;
  nav.SetRootPage(root);
  Page page;
  page.AddToolbarItem("switchItem", "Switch", ToolbarItemOrder::Secondary, [] {});
  // Recording starts before the first push and spans both rounds, because the events checked at
  // the end come while the hosts are being torn down.
  AccessibleEvents events;
  // The item as a reader reads it in the menu now open: a node of that menu.
  const auto item = [&page]() -> QAccessibleInterface* {
    QMenu* menu = page.parentWidget()->findChild<QToolButton*>(OverflowButtonObjectName)->menu();
    emit menu->aboutToShow();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu)->child(0);
    EXPECT_EQ(node->parent(), QAccessible::queryAccessibleInterface(menu));
    return node;
  };
  // The page's action outlives the first menu. The second round shows that its accessible node is
  // whole again under the new menu and not tied to the deleted one.
  for (int push = 1; push <= 2; ++push) {
    nav.PushModal(page);
    QAccessibleInterface* node = item();
    ASSERT_TRUE(node->isValid()) << push;
    EXPECT_EQ(node->text(QAccessible::Name).toStdString(), "Switch") << push;
    nav.PopModal();
    ProcessEvents();  // the host and its menu go
  }
  // Told gone while readers could still read it.
  bool toldGone = false;
  for (const auto& event : events.Of(QAccessible::ObjectDestroyed)) {
    toldGone = toldGone || event.name == "Switch";
  }
  EXPECT_TRUE(toldGone);
}

TEST_F(NavigationTest, HiddenNavigationBarHidesTheToolbar) {
  Navigation nav;
  Page root;
  root.AddToolbarItem("nextItem", "Next", ToolbarItemOrder::Primary, [] {});
  nav.SetRootPage(root);
  QStackedWidget* window = nav.Window();
  window->resize(640, 400);
  // isVisible is true only if the ancestors are shown as well, so without this line the checks for
  // a visible bar would fail.
  window->show();
  auto* host = qobject_cast<NavigationHost*>(root.parentWidget());
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->NavigationBar()->isVisible());
  root.SetNavigationBarVisible(false);
  EXPECT_FALSE(host->NavigationBar()->isVisible());
  root.SetNavigationBarVisible(true);
  EXPECT_TRUE(host->NavigationBar()->isVisible());
  EXPECT_FALSE(Artifacts::RenderToPng(*window, "navigation_root").empty());
}

TEST_F(NavigationTest, ModalPageMayPopItselfFromItsOwnToolbar) {
  Navigation nav;
  Page root, editor;
  nav.SetRootPage(root);
  nav.Window()->show();
  // The handler pops the page while the click on that page's own bar is still being handled. The
  // host and its button must therefore last until the handler returns; the ProcessEvents after the
  // click lets them go.
  editor.AddToolbarItem("cancelItem", "Cancel", ToolbarItemOrder::Primary, [&] { nav.PopModal(); });
  nav.PushModal(editor);
  EXPECT_TRUE(UiActions::ClickToolbarItem(editor, "cancelItem"));
  ProcessEvents();
  EXPECT_EQ(nav.TopPage(), &root);
  // A second round, now in a new host: the item belongs to the page, so it must work there as it
  // did before.
  nav.PushModal(editor);
  EXPECT_TRUE(UiActions::ClickToolbarItem(editor, "cancelItem"));
  ProcessEvents();
  EXPECT_EQ(nav.ModalCount(), 0);
}

}  // namespace
