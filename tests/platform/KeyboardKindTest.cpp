/*
 * Checks how a keyboard kind governs a QLineEdit: which kind reads back, which characters the user
 * can enter, and what happens to text that breaks the kind's rule but is already there. The tests
 * set a kind on an entry and then change its text in up to three ways: setText from code, a whole
 * text at once through UiActions::TypeText, and key events from QTest. The resulting text shows
 * which characters got in. The decimal separator follows the default QLocale, so the fixture fixes
 * that to US English around each test.
 */
#include <gtest/gtest.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <string>

#include "platform/controls/KeyboardKind.h"
#include "platform/testkit/AccessibleEvents.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

class KeyboardKindTest : public QtTestBase {
 protected:
  // The old default is copied in the initializer list, before the body replaces it.
  KeyboardKindTest() : previous_(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  // The default locale is process-wide, so without this the German one set in a test below would
  // carry over into later tests.
  ~KeyboardKindTest() override { QLocale::setDefault(previous_); }

  static std::string Text(const QLineEdit& entry) { return entry.text().toStdString(); }

 private:
  QLocale previous_;
};

TEST_F(KeyboardKindTest, EveryKindIsReadBackAndReplacesTheOneBefore) {
  // Default has to stay last: the checks after the loop look at the hints and validator it leaves
  // once it has replaced the other kinds.
  const KeyboardKind kinds[] = {KeyboardKind::Text,      KeyboardKind::Numeric,
                                KeyboardKind::Decimal,   KeyboardKind::UnsignedDecimal,
                                KeyboardKind::Telephone, KeyboardKind::Email,
                                KeyboardKind::Url,       KeyboardKind::Default};
  QLineEdit entry;
  EXPECT_EQ(KeyboardKindOf(entry), KeyboardKind::Default);
  for (KeyboardKind kind : kinds) {
    SetKeyboardKind(entry, kind);
    EXPECT_EQ(KeyboardKindOf(entry), kind) << static_cast<int>(kind);
  }
  EXPECT_EQ(entry.inputMethodHints(), Qt::InputMethodHints(Qt::ImhNone));
  EXPECT_EQ(entry.validator(), nullptr);
}

TEST_F(KeyboardKindTest, HintsOfNoKindReadAsDefault) {
  QLineEdit entry;
  // ImhDigitsOnly combined with a further flag reads as Default, so one familiar flag is not
  // enough to name a kind.
  entry.setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText);
  EXPECT_EQ(KeyboardKindOf(entry), KeyboardKind::Default);
}

// A paste (or a whole text typed at once) goes in whole or not at all; keys one by one.
TEST_F(KeyboardKindTest, NumberKindsTakeOnlyWhatTheirKeyboardOffers) {
  struct Case {
    KeyboardKind kind;
    std::string entered;
    std::string pasted;  // the entry after pasting `entered` into the empty entry
    std::string keyed;   // the entry after typing `entered` key by key
  };
  // The two results differ where only some characters fit. "1e999" as Decimal is refused whole
  // when pasted, while by key just the "e" drops out and "1999" remains. "12,5" loses its comma
  // because the US separator is the point. A lone "-" stays, since a number has to be able to
  // start with it.
  const Case cases[] = {
      {KeyboardKind::Numeric, "50005", "50005", "50005"},
      {KeyboardKind::Numeric, "-1", "", "1"},
      {KeyboardKind::Numeric, "12.5", "", "125"},
      {KeyboardKind::Numeric, "abc", "", ""},
      {KeyboardKind::Numeric, " 7 ", "", "7"},
      {KeyboardKind::Decimal, "-12.5", "-12.5", "-12.5"},
      {KeyboardKind::Decimal, "1e999", "", "1999"},
      {KeyboardKind::Decimal, "x", "", ""},
      {KeyboardKind::Decimal, "12,5", "", "125"},
      {KeyboardKind::Decimal, "-", "-", "-"},
      {KeyboardKind::UnsignedDecimal, "0.75", "0.75", "0.75"},
      {KeyboardKind::UnsignedDecimal, "-2", "", "2"},
      {KeyboardKind::Text, "12,5 x", "12,5 x", "12,5 x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " \"" + c.entered + "\"");
    QLineEdit pasted;
    SetKeyboardKind(pasted, c.kind);
    UiActions::TypeText(pasted, c.entered);
    EXPECT_EQ(Text(pasted), c.pasted);
    QLineEdit keyed;
    SetKeyboardKind(keyed, c.kind);
    QTest::keyClicks(&keyed, QString::fromStdString(c.entered));
    EXPECT_EQ(Text(keyed), c.keyed);
  }
}

TEST_F(KeyboardKindTest, TheDecimalSeparatorIsTheRegionalOne) {
  // The German default is in place before the entry exists and gets its kind.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Decimal);
  UiActions::TypeText(entry, "-12,5");
  EXPECT_EQ(Text(entry), "-12,5");
  // The point is foreign here, so the whole text is refused, and the refusal leaves the earlier
  // "-12,5" instead of an empty entry.
  UiActions::TypeText(entry, "12.5");
  EXPECT_EQ(Text(entry), "-12,5");
}

TEST_F(KeyboardKindTest, TextSetFromCodeStaysAndTheUserMayDeleteButNotAddOtherCharacters) {
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Decimal);
  entry.setText("n/a");
  EXPECT_EQ(Text(entry), "n/a");
  entry.end(false);
  QTest::keyClicks(&entry, "x5");
  EXPECT_EQ(Text(entry), "n/a5");
  // The two deletions leave "n/", which is still no number. Of "ab-1" the letters are then refused
  // and "-1" goes in, even though the minus does not open the text.
  QTest::keyClick(&entry, Qt::Key_Backspace);
  QTest::keyClick(&entry, Qt::Key_Backspace);
  QTest::keyClicks(&entry, "ab-1");
  EXPECT_EQ(Text(entry), "n/-1");
  UiActions::TypeText(entry, "z");
  EXPECT_EQ(Text(entry), "n/-1");
  UiActions::TypeText(entry, "2.5");
  EXPECT_EQ(Text(entry), "2.5");
  // With "n/a" gone, its letters have no special standing: "n" is refused like any other.
  QTest::keyClicks(&entry, "n");
  EXPECT_EQ(Text(entry), "2.5");

  // Text that was there before the kind was set counts as set from code.
  QLineEdit earlier;
  earlier.setText("1e3");
  SetKeyboardKind(earlier, KeyboardKind::Decimal);
  earlier.end(false);
  // Backspace leaves "1e". The "4" goes in, but the second "e" is refused although the text
  // already holds one.
  QTest::keyClick(&earlier, Qt::Key_Backspace);
  QTest::keyClicks(&earlier, "4e");
  EXPECT_EQ(Text(earlier), "1e4");
}

TEST_F(KeyboardKindTest, AnUndoGivesBackWhatWasDeletedAndLettersStayOut) {
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Numeric);
  entry.setText("n/a");
  entry.end(false);
  QTest::keyClicks(&entry, "5");
  entry.selectAll();
  QTest::keyClick(&entry, Qt::Key_Delete);
  QTest::keyClicks(&entry, "7");
  // If the deletion or the "7" had failed, the undo below would prove nothing, so the test stops
  // here.
  ASSERT_EQ(Text(entry), "7");
  // One undo takes back both the "7" and the deletion. The text it restores contains characters
  // that keys may not enter, so undo must not be held to the same rule.
  entry.undo();
  EXPECT_EQ(Text(entry), "n/a5") << entry.isModified();
  entry.end(false);
  QTest::keyClicks(&entry, "x6");
  EXPECT_EQ(Text(entry), "n/a56");
  UiActions::TypeText(entry, "y");
  EXPECT_EQ(Text(entry), "n/a56");
}

// A refused key never reaches the entry: the text and the selection stay, and readers are told
// of no deletion (the entry would delete the selection, insert the letter and undo both, telling
// readers of the first two). A key the keyboard offers still replaces the selection.
TEST_F(KeyboardKindTest, ARefusedKeyLeavesTheSelectionAndTellsReadersNothing) {
  struct Case {
    KeyboardKind kind;
    std::string text;
    int selectionStart;  // the cursor alone with no selection
    int selectionLength;
    std::string keys;  // "^V" pastes "abc" by key
    std::string after;
  };
  // Start 5 with length -5 selects the same five characters as the first row but puts the cursor
  // at 0, so the row also covers a backward selection. In the last row "a" is refused with the
  // selection intact, "7" replaces it, and "b" is refused, giving "7".
  const Case cases[] = {
      {KeyboardKind::Numeric, "52320", 0, 5, "abc", "52320"},
      {KeyboardKind::Numeric, "52320", 5, -5, "abc", "52320"},
      {KeyboardKind::Numeric, "52320", 1, 2, "x.", "52320"},
      {KeyboardKind::Numeric, "52320", 2, 0, "-", "52320"},
      {KeyboardKind::Numeric, "52320", 0, 5, "^V", "52320"},
      {KeyboardKind::Decimal, "-1.5", 0, 4, "e", "-1.5"},
      {KeyboardKind::UnsignedDecimal, "0.75", 1, 3, "-", "0.75"},
      {KeyboardKind::Numeric, "52320", 0, 5, "7", "7"},
      {KeyboardKind::Numeric, "52320", 0, 5, "a7b", "7"},
  };
  QGuiApplication::clipboard()->setText("abc");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " \"" + c.text + "\" " + c.keys);
    QLineEdit entry;
    SetKeyboardKind(entry, c.kind);
    entry.setText(QString::fromStdString(c.text));
    if (c.selectionLength != 0) {
      entry.setSelection(c.selectionStart, c.selectionLength);
    } else {
      entry.setCursorPosition(c.selectionStart);
    }
    const int cursor = entry.cursorPosition();
    const QString selected = entry.selectedText();
    // Recording starts after the text and selection are set, so the events of that setup are not
    // counted against the keys.
    AccessibleEvents events;
    if (c.keys == "^V") {
      QTest::keyClick(&entry, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(&entry, QString::fromStdString(c.keys));
    }
    EXPECT_EQ(Text(entry), c.after);
    // Rows whose text changes do send events and move the cursor; the checks below hold just for
    // refused keys.
    if (c.after != c.text) continue;
    EXPECT_EQ(entry.selectedText(), selected);
    EXPECT_EQ(entry.cursorPosition(), cursor);
    for (QAccessible::Event type :
         {QAccessible::TextRemoved, QAccessible::TextInserted, QAccessible::TextUpdated,
          QAccessible::TextSelectionChanged, QAccessible::TextCaretMoved}) {
      EXPECT_TRUE(events.Of(type).empty()) << std::hex << type;
    }
  }
}

TEST_F(KeyboardKindTest, ATextKindAfterANumberKindTakesEverythingAgain) {
  QLineEdit entry;
  // Numeric comes first so that Text has a restriction to lift; on a fresh entry the test would
  // pass even if nothing were removed.
  SetKeyboardKind(entry, KeyboardKind::Numeric);
  SetKeyboardKind(entry, KeyboardKind::Text);
  UiActions::TypeText(entry, "12,5 x");
  EXPECT_EQ(Text(entry), "12,5 x");
  EXPECT_EQ(entry.validator(), nullptr);
}

}  // namespace
