// Whether an entry counts as edited: its text against the text the page filled it with, whichever
// way the text changed, also through the accessibility interface that leaves isModified() false.

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "platform/controls/EntryFill.h"
#include "platform/controls/KeyboardKind.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

class EntryFillTest : public QtTestBase {};

TEST_F(EntryFillTest, AnEntryIsEditedWhileItsTextDiffersFromTheFilledOneHoweverItChanged) {
  struct Case {
    const char* what;
    std::function<void(QLineEdit&)> change;
    std::string text;
    bool edited;
  };
  const Case cases[] = {
      {"filled", [](QLineEdit&) {}, "100", false},
      {"typed", [](QLineEdit& e) { UiActions::TypeText(e, "250"); }, "250", true},
      {"keys", [](QLineEdit& e) { QTest::keyClicks(&e, "5"); }, "1005", true},
      {"accessibly", [](QLineEdit& e) { ASSERT_TRUE(UiActions::SetTextAccessibly(e, "250")); },
       "250", true},
      {"accessibly, no number",
       [](QLineEdit& e) { ASSERT_TRUE(UiActions::SetTextAccessibly(e, "abc")); }, "abc", true},
      {"accessibly back",
       [](QLineEdit& e) {
         UiActions::TypeText(e, "7");
         ASSERT_TRUE(UiActions::SetTextAccessibly(e, "100"));
       },
       "100", false},
      {"typed and undone",
       [](QLineEdit& e) {
         UiActions::TypeText(e, "7");
         e.undo();
       },
       "100", false},
      {"refilled", [](QLineEdit& e) { EntryFill::Fill(e, "8"); }, "8", false},
      {"typed, then filled as typed",
       [](QLineEdit& e) {
         QTest::keyClicks(&e, "5");
         EntryFill::Fill(e, "1005");
       },
       "1005", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit entry;
    SetKeyboardKind(entry, KeyboardKind::Decimal);
    EntryFill::Fill(entry, "100");
    entry.setCursorPosition(3);
    c.change(entry);
    EXPECT_EQ(entry.text().toStdString(), c.text);
    EXPECT_EQ(EntryFill::Edited(entry), c.edited);
  }
}

TEST_F(EntryFillTest, TextSetAccessiblyLeavesTheEntryUnmodifiedButEdited) {
  QLineEdit entry;
  EXPECT_FALSE(EntryFill::Edited(entry));
  ASSERT_TRUE(UiActions::SetTextAccessibly(entry, "x"));
  EXPECT_EQ(entry.text().toStdString(), "x");
  // Why the modified flag cannot tell an edit from a fill.
  EXPECT_FALSE(entry.isModified());
  EXPECT_TRUE(EntryFill::Edited(entry));
}

// A page that fills an entry with the text it holds (a port applied as typed) changes nothing a
// reader hears of: no text event, the selection kept.
TEST_F(EntryFillTest, FillingTheTextTheEntryHoldsTellsReadersNothing) {
  QLineEdit entry;
  EntryFill::Fill(entry, "52320");
  entry.selectAll();
  AccessibleEvents events;
  EntryFill::Fill(entry, "52320");
  EXPECT_TRUE(events.events.empty());
  EXPECT_EQ(entry.selectedText(), "52320");
  EntryFill::Fill(entry, "52321");
  EXPECT_FALSE(events.Of(QAccessible::TextUpdated).empty());
}

}  // namespace
