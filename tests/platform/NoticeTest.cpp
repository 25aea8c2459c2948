// A notice tells a change that a page shows away from the focus: once per change, from where the
// change shows, never shown on screen and never focused.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/accessibility/Notice.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

class NoticeTest : public QtTestBase {
 protected:
  NoticeTest() {
    // A window as the navigation makes it: a page with a label that shows a status and a button.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    label = new QLabel("Waiting");
    entry = new QLineEdit;
    button = new QPushButton("Apply");
    layout->addWidget(label);
    layout->addWidget(entry);
    layout->addWidget(button);
    notice = new Notice(*label);
    window.addWidget(page);
    window.show();
    // Active, as a reader needs the window for the focus it follows.
    window.activateWindow();
    active = QTest::qWaitForWindowActive(&window);
    button->setFocus();
  }

  QStackedWidget window;
  bool active = false;
  QLabel* label;
  QLineEdit* entry;
  QPushButton* button;
  Notice* notice;
};

// A blink or a repeat is no news, an empty text tells nothing, and every change is heard once.
TEST_F(NoticeTest, EachChangeIsHeardOnceAndARepeatOrAnEmptyTextNever) {
  struct Step {
    const char* told;
    std::vector<QString> heard;
  };
  const std::vector<Step> steps = {
      {"Listening on port 50010", {"Listening on port 50010"}},
      {"Listening on port 50010", {}},
      {"", {}},
      {"Failed: Address already in use", {"Failed: Address already in use"}},
      {"Listening on port 50010", {"Listening on port 50010"}},
      {"Listening on port 50010", {}},
  };
  AccessibleEvents events;
  for (const Step& step : steps) {
    events.Clear();
    notice->Tell(step.told);
    EXPECT_EQ(events.Notifications(), step.heard) << step.told;
  }
  EXPECT_EQ(notice->told(), "Listening on port 50010");
}

// The result of an action is news each time the action runs, even when it repeats.
TEST_F(NoticeTest, AfterForgetTheSameTextIsHeardAgain) {
  AccessibleEvents events;
  notice->Tell("Failed");
  notice->Forget();
  EXPECT_TRUE(notice->told().isEmpty());
  notice->Tell("Failed");
  EXPECT_EQ(events.Notifications(), (std::vector<QString>{"Failed", "Failed"}));
}

// A focused control speaks its own change: a notice on it stays quiet, and the text counts as
// told, so the same text is not heard later either.
TEST_F(NoticeTest, AHostWithTheFocusIsNotToldOver) {
  ASSERT_TRUE(active);
  Notice* onEntry = new Notice(*entry);
  entry->setFocus();
  ASSERT_TRUE(entry->hasFocus());
  AccessibleEvents events;
  onEntry->Tell("Default copy");
  EXPECT_TRUE(events.Notifications().empty());
  EXPECT_EQ(onEntry->told(), "Default copy");
  button->setFocus();
  onEntry->Tell("Default copy");
  onEntry->Tell("Other");
  EXPECT_EQ(events.Notifications(), std::vector<QString>{"Other"});
}

// A reader finds the notice as its host's child, a notification named by the text told last
// that is never on screen; nothing of it shows and Tab never reaches it.
TEST_F(NoticeTest, ItIsAHiddenNotificationChildOfItsHost) {
  notice->Tell("Failed");
  EXPECT_FALSE(notice->isVisible());
  EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
  QAccessibleInterface* host = QAccessible::queryAccessibleInterface(label);
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(notice);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(ScreenReader::RoleName(node->role()), "notification");
  EXPECT_EQ(node->text(QAccessible::Name), "Failed");
  EXPECT_TRUE(node->state().invisible);
  EXPECT_FALSE(node->state().focusable);
  EXPECT_EQ(node->parent(), host);
  ASSERT_GE(host->indexOfChild(node), 0);
  EXPECT_EQ(host->child(host->indexOfChild(node)), node);
  for (const auto& [name, heard] : ScreenReader::TabOrder(*button->parentWidget(), 10)) {
    EXPECT_NE(name, notice->objectName());
  }
}

// The bus may ask for the notice by its id at any time: once its host is gone, the id finds
// nothing.
TEST_F(NoticeTest, TheNoticeGoesWithItsHost) {
  notice->Tell("Failed");
  const QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(notice));
  ASSERT_NE(QAccessible::accessibleInterface(id), nullptr);
  delete label;
  EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

}  // namespace
