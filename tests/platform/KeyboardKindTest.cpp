#include <gtest/gtest.h>
#include <QLineEdit>

#include "platform/KeyboardKind.h"
#include "platform/testkit/TestApplication.h"
#include "platform/testkit/UiActions.h"

namespace {

class KeyboardKindTest : public QtTestBase {};

TEST_F(KeyboardKindTest, EveryKindIsReadBackAndReplacesTheOneBefore) {
  const KeyboardKind kinds[] = {
      KeyboardKind::Text,  KeyboardKind::Numeric, KeyboardKind::Decimal, KeyboardKind::Telephone,
      KeyboardKind::Email, KeyboardKind::Url,     KeyboardKind::Default};
  QLineEdit entry;
  EXPECT_EQ(KeyboardKindOf(entry), KeyboardKind::Default);
  for (KeyboardKind kind : kinds) {
    SetKeyboardKind(entry, kind);
    EXPECT_EQ(KeyboardKindOf(entry), kind) << static_cast<int>(kind);
  }
  EXPECT_EQ(entry.inputMethodHints(), Qt::InputMethodHints(Qt::ImhNone));
}

TEST_F(KeyboardKindTest, HintsOfNoKindReadAsDefault) {
  QLineEdit entry;
  entry.setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhHiddenText);
  EXPECT_EQ(KeyboardKindOf(entry), KeyboardKind::Default);
}

TEST_F(KeyboardKindTest, AKindRestrictsNothing) {
  QLineEdit entry;
  SetKeyboardKind(entry, KeyboardKind::Numeric);
  UiActions::TypeText(entry, "12,5 x");
  EXPECT_EQ(entry.text().toStdString(), "12,5 x");
  EXPECT_EQ(entry.validator(), nullptr);
}

}  // namespace
