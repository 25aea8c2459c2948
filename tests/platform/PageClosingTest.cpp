#include <memory>

#include <gtest/gtest.h>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleHints>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/drawing/CanvasView.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationHost.h"
#include "platform/navigation/Page.h"
#include "platform/testkit/TestApplication.h"

namespace {

constexpr char kCloseText[] = "Close";
constexpr char kCloseItemName[] = "closeItem";
constexpr char kCloseButtonName[] = "closeButton";

// A page whose right-most toolbar item closes it (as every configuration page's does), with a
// large closing button below and, optionally, a canvas that counts double taps instead.
class ClosingPage : public Page {
 public:
  ClosingPage(Navigation& navigation, bool withCanvas) : navigation_(navigation) {
    closeItem = AddToolbarItem(kCloseItemName, kCloseText, ToolbarItemOrder::Primary, [this] {
      ++itemRuns;
      CloseModal(navigation_);
    });
    auto* layout = new QVBoxLayout(this);
    if (withCanvas) {
      canvas = new CanvasView(this);
      connect(canvas, &CanvasView::doubleTapped, this, [this] { ++doubleTaps; });
      layout->addWidget(canvas, 1);
    } else {
      button = new QPushButton(kCloseText, this);
      button->setObjectName(kCloseButtonName);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      OnClicked(*button, [this] {
        ++buttonRuns;
        CloseModal(navigation_);
      });
      layout->addWidget(button, 1);
    }
  }

  QAction* closeItem = nullptr;
  QPushButton* button = nullptr;
  CanvasView* canvas = nullptr;
  int itemRuns = 0;
  int buttonRuns = 0;
  int doubleTaps = 0;

 private:
  Navigation& navigation_;
};

class PageClosingTest : public QtTestBase {
 protected:
  void SetUp() override {
    nav.SetRootPage(root);
    window = nav.Window();
    window->resize(480, 360);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  // The point of `widget`'s centre in the window's own coordinates.
  QPoint InWindow(QWidget& widget) const { return widget.mapTo(window, widget.rect().center()); }
  QWidget& ItemButton(Page& page, QAction* item) const {
    auto* host = qobject_cast<NavigationHost*>(page.parentWidget());
    EXPECT_NE(host, nullptr);
    QWidget* button = host->NavigationBar()->widgetForAction(item);
    EXPECT_NE(button, nullptr);
    return *button;
  }
  // Lets the top page's host take the window's size and lay out its widgets.
  void PushAndSettle(Page& page) {
    nav.PushModal(page);
    page.parentWidget()->layout()->activate();
    QCoreApplication::processEvents();
  }

  Navigation nav;
  Page root;
  QStackedWidget* window = nullptr;
};

TEST_F(PageClosingTest, ClosingTwicePopsOnePageAndAPageBelowTheTopNeverCloses) {
  ClosingPage lower(nav, false), upper(nav, false);
  nav.PushModal(lower);
  nav.PushModal(upper);

  EXPECT_FALSE(lower.CloseModal(nav));  // not on top: nothing happens
  EXPECT_EQ(nav.ModalCount(), 2);
  EXPECT_FALSE(lower.closing());

  bool done = false;
  EXPECT_TRUE(upper.CloseModal(nav, [&] { done = true; }));
  EXPECT_TRUE(done);
  done = false;
  EXPECT_FALSE(upper.CloseModal(nav, [&] { done = true; }));
  EXPECT_FALSE(done);
  EXPECT_EQ(nav.ModalStack(), std::vector<Page*>{&lower});
  EXPECT_TRUE(upper.closing());

  // A pop issued for a page that is not on top does nothing either.
  EXPECT_FALSE(nav.PopModal(upper));
  EXPECT_EQ(nav.ModalCount(), 1);
}

TEST_F(PageClosingTest, HandlersOfAClosingPageDoNothingUntilItIsPushedAgain) {
  ClosingPage page(nav, false);
  nav.PushModal(page);
  page.closeItem->trigger();
  EXPECT_EQ(page.itemRuns, 1);
  EXPECT_EQ(nav.ModalCount(), 0);
  // Clicks that were already on their way when it closed.
  page.closeItem->trigger();
  emit page.button->clicked();
  EXPECT_EQ(page.itemRuns, 1);
  EXPECT_EQ(page.buttonRuns, 0);

  // A reused page closes once per push.
  nav.PushModal(page);
  EXPECT_FALSE(page.closing());
  EXPECT_TRUE(page.isEnabled());
  page.button->click();
  EXPECT_EQ(page.buttonRuns, 1);
  EXPECT_EQ(nav.ModalCount(), 0);
}

TEST_F(PageClosingTest, ADoubleClickOnTheTopPagesToolbarItemNeverReachesThePageBelow) {
  ClosingPage lower(nav, false), upper(nav, false);
  PushAndSettle(lower);
  PushAndSettle(upper);
  QWidget& upperItem = ItemButton(upper, upper.closeItem);
  QWidget& lowerItem = ItemButton(lower, lower.closeItem);
  const QPoint at = InWindow(upperItem);
  ASSERT_EQ(at, InWindow(lowerItem));  // the same item sits on the same spot of both bars

  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(upper.itemRuns, 1);
  EXPECT_EQ(lower.itemRuns, 0);
  EXPECT_EQ(nav.ModalStack(), std::vector<Page*>{&lower});

  // A click of its own, later, reaches the uncovered page as usual.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(lower.itemRuns, 1);
  EXPECT_EQ(nav.ModalCount(), 0);
}

TEST_F(PageClosingTest, ADoubleClickOnALargeClosingButtonIsNoDoubleTapOnTheViewBelow) {
  ClosingPage below(nav, true), dialog(nav, false);
  PushAndSettle(below);
  const QRect canvasArea(below.canvas->mapTo(window, QPoint(0, 0)), below.canvas->size());
  PushAndSettle(dialog);
  const QPoint at = InWindow(*dialog.button);
  ASSERT_TRUE(canvasArea.contains(at));  // the button covers the view

  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(dialog.buttonRuns, 1);
  EXPECT_EQ(nav.ModalStack(), std::vector<Page*>{&below});
  EXPECT_EQ(below.doubleTaps, 0);

  // A double click of its own, later, is a double tap again.
  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(below.doubleTaps, 1);
}

}  // namespace
