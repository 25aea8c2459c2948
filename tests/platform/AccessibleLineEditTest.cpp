// A line edit is read, selected and edited through the accessibility bus as it shows itself, and
// a reader that reads it run by run of its text attributes (Orca) hears all of its text.
#include <string>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/testkit/ScreenReader.h"
#include "platform/testkit/TestApplication.h"

namespace {

// Drives a labelled line edit through its accessibility interfaces and compares the answers with
// the widget's own state. The fixture builds a page holding a caption and an entry, and the tests
// reach the entry's node and text interface through two helpers. Reads, selections and edits go in
// through the node and are checked on the entry, or the other way round. The geometry test alone
// shows the page, as it needs real screen positions.
class AccessibleLineEditTest : public QtTestBase {
 protected:
  AccessibleLineEditTest() {
    auto* caption = new QLabel("Port", &page);
    caption->setBuddy(entry);
    layout->addWidget(caption);
    layout->addWidget(entry);
  }
  QAccessibleInterface& Node() { return *QAccessible::queryAccessibleInterface(entry); }
  QAccessibleTextInterface& Text() { return *Node().textInterface(); }

  // Declared first because the initialisers below take its address. The page owns the layout and
  // the entry as their parent, so nothing deletes them by hand.
  QWidget page;
  QVBoxLayout* layout = new QVBoxLayout(&page);
  QLineEdit* entry = new QLineEdit(&page);
};

TEST_F(AccessibleLineEditTest, ItsWholeTextIsOneRunAndIsHeardToTheLastCharacter) {
  for (const char* text : {"", "1", "Bench", "Instrument", "50210"}) {
    SCOPED_TRACE(text);
    entry->setText(text);
    // Bytes equal characters here only because the texts are ASCII. For the empty text the loop is
    // skipped, and just the count and what is heard are checked.
    const int count = static_cast<int>(std::string(text).size());
    ASSERT_EQ(Text().characterCount(), count);
    for (int offset = 0; offset < count; ++offset) {
      // Starts at -1, which no run can have, so a call that leaves the offsets unset fails.
      int start = -1;
      int end = -1;
      EXPECT_EQ(Text().attributes(offset, &start, &end), QString());
      EXPECT_EQ(start, 0) << offset;
      EXPECT_EQ(end, count) << offset;
    }
    const ScreenReader::Heard heard = ScreenReader::Hear(*entry);
    EXPECT_EQ((heard.label + " | " + heard.role + " | " + heard.value).toStdString(),
              std::string("Port | text | ") + text);
  }
}

TEST_F(AccessibleLineEditTest, APasswordEntryGivesItsBulletsAndSaysItIsOne) {
  entry->setText("secret");
  entry->setEchoMode(QLineEdit::Password);
  EXPECT_TRUE(Node().state().passwordEdit);
  EXPECT_EQ(Node().text(QAccessible::Value), entry->displayText());
  EXPECT_EQ(Text().text(0, Text().characterCount()), entry->displayText());
  // Without this, the comparisons above would also pass if the entry displayed its plain text.
  EXPECT_NE(entry->displayText(), QString("secret"));
}

TEST_F(AccessibleLineEditTest, SelectionCursorAndEditsActOnTheEntry) {
  entry->setText("50210");
  EXPECT_EQ(Node().role(), QAccessible::EditableText);
  EXPECT_TRUE(Node().state().editable);
  // The end offset is exclusive: 1 to 3 of "50210" is "02".
  EXPECT_EQ(Text().text(1, 3), QString("02"));

  Text().setSelection(0, 1, 4);
  EXPECT_EQ(entry->selectedText(), QString("021"));
  EXPECT_EQ(Text().selectionCount(), 1);
  int start = -1;
  int end = -1;
  Text().selection(0, &start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 4);
  Text().removeSelection(0);
  EXPECT_FALSE(entry->hasSelectedText());
  EXPECT_EQ(Text().selectionCount(), 0);
  Text().addSelection(3, 5);
  EXPECT_EQ(entry->selectedText(), QString("10"));
  Text().setCursorPosition(2);
  EXPECT_EQ(entry->cursorPosition(), 2);
  EXPECT_EQ(Text().cursorPosition(), 2);

  using Edit = void (*)(QAccessibleInterface&);
  // The rows build on each other, so their order matters: "50210" gains a 7 at the end, loses "50"
  // to give "2107", then has "10" replaced by "99" to give "2997".
  const struct {
    const char* what;
    Edit edit;
    const char* text;
  } edits[] = {
      {"insert", [](QAccessibleInterface& n) { n.editableTextInterface()->insertText(5, "7"); },
       "502107"},
      {"delete", [](QAccessibleInterface& n) { n.editableTextInterface()->deleteText(0, 2); },
       "2107"},
      {"replace",
       [](QAccessibleInterface& n) { n.editableTextInterface()->replaceText(1, 3, "99"); }, "2997"},
      {"value", [](QAccessibleInterface& n) { n.setText(QAccessible::Value, "50005"); }, "50005"},
  };
  for (const auto& e : edits) {
    e.edit(Node());
    EXPECT_EQ(entry->text().toStdString(), e.text) << e.what;
  }
  // A read-only entry keeps its text, however a tool tries to change it.
  entry->setReadOnly(true);
  EXPECT_TRUE(Node().state().readOnly);
  // The texts in the table no longer apply: the entry must stay at "50005", left by the last edit
  // above.
  for (const auto& e : edits) {
    e.edit(Node());
    EXPECT_EQ(entry->text().toStdString(), "50005") << e.what;
  }
}

TEST_F(AccessibleLineEditTest, ACharactersRectangleIsWhereTheEntryDrawsIt) {
  // Forty digits cannot fit in 80 pixels, so the entry has to scroll.
  entry->setText("0123456789012345678901234567890123456789");
  entry->setFixedWidth(80);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  // Character rectangles are in screen coordinates, so the visible area is moved there too.
  const QRect shown = entry->contentsRect().translated(entry->mapToGlobal(QPoint(0, 0)));
  // At the start of the text, and scrolled to its end by the cursor.
  for (const int cursor : {0, static_cast<int>(entry->text().size())}) {
    SCOPED_TRACE(cursor);
    entry->setCursorPosition(cursor);
    int inside = 0;
    for (int offset = 0; offset < Text().characterCount(); ++offset) {
      const QRect glyph = Text().characterRect(offset);
      ASSERT_FALSE(glyph.isEmpty()) << offset;
      // Characters scrolled away or cut at the edge still need a rectangle, but a point in them
      // may lie outside the entry.
      if (!shown.contains(glyph)) continue;
      ++inside;
      // A point a quarter into the character is nearest the position before it.
      const QPoint quarter(glyph.left() + glyph.width() / 4, glyph.center().y());
      EXPECT_EQ(Text().offsetAtPoint(quarter), offset);
    }
    // Keeps the test from passing with all characters skipped.
    EXPECT_GT(inside, 2);
  }
  EXPECT_TRUE(Text().characterRect(Text().characterCount()).isEmpty());
}

}  // namespace
