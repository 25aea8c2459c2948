// A status label is the window's status bar for assistive tools and tells a change once,
// wherever the focus is.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/controls/StatusLabel.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

class StatusLabelTest : public QtTestBase {
 protected:
  StatusLabelTest() {
    // A window as the navigation makes it, with a page holding the label and a control.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    status = new StatusLabel;
    status->setText("● Main ●");
    control = new QPushButton("Apply");
    layout->addWidget(status);
    layout->addWidget(control);
    window.addWidget(page);
    window.show();
  }

  QStackedWidget window;
  StatusLabel* status;
  QPushButton* control;
};

std::string Said(const ScreenReader::Heard& heard) {
  return (heard.label + " | " + heard.role + " | " + heard.value).toStdString();
}

// Found whether or not it shows: the toolkit never tells a reader that a widget became visible,
// so a reader that once read the label hidden would otherwise never find it again.
TEST_F(StatusLabelTest, AReaderReadsItAsTheWindowsStatusBarShownOrHidden) {
  EXPECT_EQ(Said(ScreenReader::ReadStatusBar(*control)), "● Main ● | status bar | ");
  status->setAccessibleName("Main");
  status->setAccessibleDescription("Failed");
  for (const bool shown : {true, false}) {
    status->setVisible(shown);
    EXPECT_EQ(Said(ScreenReader::ReadStatusBar(*control)), "Main | status bar | Failed") << shown;
  }
}

TEST_F(StatusLabelTest, EachTellIsHeardOnceAsANotificationOfTheBarShownOrHidden) {
  AccessibleEvents events;
  status->Tell("Failed");
  status->hide();
  status->Tell("Online");
  EXPECT_EQ(events.Notifications(), (std::vector<QString>{"Failed", "Online"}));
  EXPECT_EQ(status->told(), "Online");

  // The notice is the bar's one child; a reader that reads what the bar shows passes over it.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(status);
  ASSERT_EQ(bar->childCount(), 1);
  QAccessibleInterface* notice = bar->child(0);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(ScreenReader::RoleName(notice->role()), "notification");
  EXPECT_EQ(notice->text(QAccessible::Name), "Online");
  EXPECT_EQ(notice->parent(), bar);
  EXPECT_EQ(bar->indexOfChild(notice), 0);
  EXPECT_TRUE(notice->state().invisible);
}

// The bus may ask for the notice by its id at any time: once the label is gone, the id finds
// nothing rather than a notice whose label no longer exists.
TEST_F(StatusLabelTest, TheNoticeGoesWithItsLabel) {
  AccessibleEvents events;
  status->Tell("Failed");
  const QAccessible::Id notice =
      QAccessible::uniqueId(QAccessible::queryAccessibleInterface(status)->child(0));
  ASSERT_NE(QAccessible::accessibleInterface(notice), nullptr);
  delete status;
  EXPECT_EQ(QAccessible::accessibleInterface(notice), nullptr);
}

}  // namespace
