#include <gtest/gtest.h>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <string>

#include "platform/KeyboardKind.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

class KeyboardKindTest : public QtTestBase {
 protected:
  KeyboardKindTest() : previous_(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  ~KeyboardKindTest() override { QLocale::setDefault(previous_); }

  static std::string Text(const QLineEdit& entry) { return entry.text().toStdString(); }

 private:
  QLocale previous_;
};

TEST_F(KeyboardKindTest, EveryKindIsReadBackAndReplacesTheOneBefore) {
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
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Decimal);
  UiActions::TypeText(entry, "-12,5");
  EXPECT_EQ(Text(entry), "-12,5");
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
  QTest::keyClick(&entry, Qt::Key_Backspace);
  QTest::keyClick(&entry, Qt::Key_Backspace);
  QTest::keyClicks(&entry, "ab-1");
  EXPECT_EQ(Text(entry), "n/-1");
  UiActions::TypeText(entry, "z");
  EXPECT_EQ(Text(entry), "n/-1");
  UiActions::TypeText(entry, "2.5");
  EXPECT_EQ(Text(entry), "2.5");
  QTest::keyClicks(&entry, "n");
  EXPECT_EQ(Text(entry), "2.5");

  // Text that was there before the kind was set counts as set from code.
  QLineEdit earlier;
  earlier.setText("1e3");
  SetKeyboardKind(earlier, KeyboardKind::Decimal);
  earlier.end(false);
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
  ASSERT_EQ(Text(entry), "7");
  entry.undo();
  EXPECT_EQ(Text(entry), "n/a5") << entry.isModified();
  entry.end(false);
  QTest::keyClicks(&entry, "x6");
  EXPECT_EQ(Text(entry), "n/a56");
  UiActions::TypeText(entry, "y");
  EXPECT_EQ(Text(entry), "n/a56");
}

TEST_F(KeyboardKindTest, ATextKindAfterANumberKindTakesEverythingAgain) {
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Numeric);
  SetKeyboardKind(entry, KeyboardKind::Text);
  UiActions::TypeText(entry, "12,5 x");
  EXPECT_EQ(Text(entry), "12,5 x");
  EXPECT_EQ(entry.validator(), nullptr);
}

}  // namespace
