/*
 * The kind is kept on the entry itself: as an input method hint, and for number kinds also as a
 * validator that remembers it. Reading it back asks the validator first, then the hints.
 */
#include "platform/controls/KeyboardKind.h"

#include <QLineEdit>

#include <array>
#include <utility>

#include "platform/controls/NumberKeysValidator.h"

namespace {

// Decimal and UnsignedDecimal share a hint, so hints alone read back as Decimal, the earlier row;
// only the validator tells them apart.
constexpr std::array<std::pair<KeyboardKind, Qt::InputMethodHint>, 8> kHints{{
    {KeyboardKind::Default, Qt::ImhNone},
    {KeyboardKind::Text, Qt::ImhNoPredictiveText},
    {KeyboardKind::Numeric, Qt::ImhDigitsOnly},
    {KeyboardKind::Decimal, Qt::ImhFormattedNumbersOnly},
    // No hint leaves the sign out: the validator does.
    {KeyboardKind::UnsignedDecimal, Qt::ImhFormattedNumbersOnly},
    {KeyboardKind::Telephone, Qt::ImhDialableCharactersOnly},
    {KeyboardKind::Email, Qt::ImhEmailCharactersOnly},
    {KeyboardKind::Url, Qt::ImhUrlCharactersOnly},
}};

bool IsNumberKind(KeyboardKind kind) {
  return kind == KeyboardKind::Numeric || kind == KeyboardKind::Decimal ||
         kind == KeyboardKind::UnsignedDecimal;
}

}  // namespace

void SetKeyboardKind(QLineEdit& entry, KeyboardKind kind) {
  for (const auto& [k, hint] : kHints) {
    if (k == kind) {
      entry.setInputMethodHints(hint);
      break;
    }
  }
  // Looked up before the new validator is made, so that the search can't find that one, and
  // deleted only after the entry has been given its replacement or null.
  NumberKeysValidator* earlier =
      entry.findChild<NumberKeysValidator*>(QString(), Qt::FindDirectChildrenOnly);
  entry.setValidator(IsNumberKind(kind) ? new NumberKeysValidator(entry, kind) : nullptr);
  delete earlier;
}

KeyboardKind KeyboardKindOf(const QLineEdit& entry) {
  if (const auto* keys = qobject_cast<const NumberKeysValidator*>(entry.validator())) {
    return keys->kind();
  }
  const Qt::InputMethodHints hints = entry.inputMethodHints();
  for (const auto& [k, hint] : kHints) {
    // The match is exact: an entry with a further hint added matches no row and reads as Default.
    if (hints == Qt::InputMethodHints(hint)) return k;
  }
  return KeyboardKind::Default;
}
