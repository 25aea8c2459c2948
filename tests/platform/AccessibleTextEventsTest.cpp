// The bus hears of an entry's caret and selection only while it knows the entry as focused: Tab
// into an entry and out of it tells it of the focus, not of the select-all and the deselect that
// the entry makes on the way (a reader would speak them in place of the controls).
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/setup/AccessibleFactory.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/TestApplication.h"

namespace {

class AccessibleTextEventsTest : public QtTestBase {
 protected:
  AccessibleTextEventsTest() { AccessibleFactory::Install(); }
};

TEST_F(AccessibleTextEventsTest, TabTellsTheBusOfTheFocusAndEditingOfTheSelection) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* before = new QPushButton("Kind", &page);
  before->setObjectName("before");
  auto* caption = new QLabel("Port", &page);
  auto* entry = new QLineEdit("50210", &page);
  entry->setObjectName("entry");
  caption->setBuddy(entry);
  auto* after = new QPushButton("Apply", &page);
  after->setObjectName("after");
  for (QWidget* w : std::vector<QWidget*>{before, caption, entry, after}) layout->addWidget(w);
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  before->setFocus(Qt::TabFocusReason);

  AccessibleEvents events;
  // What the bus hears at each step: the focus events, and the caret and selection events of
  // the entry (a run of them as one).
  auto heard = [&] {
    std::vector<std::string> said;
    for (const auto& event : events.events) {
      std::string item;
      if (event.type == QAccessible::Focus) {
        item = "focus " + event.object.toStdString();
      } else if ((event.type == QAccessible::TextSelectionChanged ||
                  event.type == QAccessible::TextCaretMoved) &&
                 event.object == "entry") {
        item = "entry text";
      }
      if (!item.empty() && (said.empty() || said.back() != item)) said.push_back(item);
    }
    events.Clear();
    return said;
  };
  const struct {
    const char* step;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> heard;
  } steps[] = {
      {"Tab into the entry", Qt::Key_Tab, Qt::NoModifier, {"focus entry"}},
      {"Shift+Left in it", Qt::Key_Left, Qt::ShiftModifier, {"entry text"}},
      {"Tab out of it", Qt::Key_Tab, Qt::NoModifier, {"focus after"}},
      {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, {"focus entry"}},
  };
  for (const auto& s : steps) {
    QTest::keyClick(page.windowHandle(), s.key, s.modifiers);
    EXPECT_EQ(heard(), s.heard) << s.step;
  }
  // The entry selected its text as the focus came: a reader reads that with the entry.
  EXPECT_EQ(entry->selectedText(), QString("50210"));
}

TEST_F(AccessibleTextEventsTest, AReaderThatComesToAFocusedEntryHearsItsEditing) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* entry = new QLineEdit("50210", &page);
  entry->setObjectName("entry");
  layout->addWidget(entry);
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  // Focused while no reader listens: the bus is told of no focus event.
  entry->setFocus(Qt::TabFocusReason);
  AccessibleEvents events;
  QTest::keyClick(page.windowHandle(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FALSE(events.Of(QAccessible::TextSelectionChanged).empty());
}

}  // namespace
