/*
 * Links each keyboard kind to one Qt input-method hint through a single table, read one way to set
 * an entry's hints and the other way to recover the kind.
 */
#include "platform/KeyboardKind.h"

#include <QLineEdit>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<KeyboardKind, Qt::InputMethodHint>, 7> kHints{{
    {KeyboardKind::Default, Qt::ImhNone},
    {KeyboardKind::Text, Qt::ImhNoPredictiveText},
    {KeyboardKind::Numeric, Qt::ImhDigitsOnly},
    {KeyboardKind::Decimal, Qt::ImhFormattedNumbersOnly},
    {KeyboardKind::Telephone, Qt::ImhDialableCharactersOnly},
    {KeyboardKind::Email, Qt::ImhEmailCharactersOnly},
    {KeyboardKind::Url, Qt::ImhUrlCharactersOnly},
}};

}  // namespace

void SetKeyboardKind(QLineEdit& entry, KeyboardKind kind) {
  for (const auto& [k, hint] : kHints) {
    if (k == kind) entry.setInputMethodHints(hint);
  }
}

KeyboardKind KeyboardKindOf(const QLineEdit& entry) {
  const Qt::InputMethodHints hints = entry.inputMethodHints();
  for (const auto& [k, hint] : kHints) {
    // The whole set must be equal: digits-only combined with another flag matches no row and ends
    // as Default.
    if (hints == Qt::InputMethodHints(hint)) return k;
  }
  return KeyboardKind::Default;
}
