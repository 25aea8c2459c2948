#include "platform/NumberKeysValidator.h"

#include <QLineEdit>
#include <QLocale>

namespace {

// Whether every character of part occurs in whole, in the same order.
bool IsSubsequence(const QString& part, const QString& whole) {
  qsizetype at = 0;
  for (const QChar c : part) {
    at = whole.indexOf(c, at);
    if (at < 0) return false;
    ++at;
  }
  return true;
}

}  // namespace

NumberKeysValidator::NumberKeysValidator(QLineEdit& entry, KeyboardKind kind)
    : QValidator(&entry), entry_(entry), kind_(kind), held_(NotOffered(entry.text())) {}

bool NumberKeysValidator::Offered(QChar c) const {
  const QLocale locale;
  if (c >= u'0' && c <= u'9') return true;
  const QString zero = locale.zeroDigit();
  if (zero.size() == 1 && c.unicode() >= zero[0].unicode() &&
      c.unicode() <= zero[0].unicode() + 9) {
    return true;
  }
  if (kind_ == KeyboardKind::Numeric) return false;
  if (locale.decimalPoint().contains(c)) return true;
  return kind_ == KeyboardKind::Decimal && (c == u'-' || locale.negativeSign().contains(c));
}

QString NumberKeysValidator::NotOffered(const QString& text) const {
  QString others;
  for (const QChar c : text) {
    if (!Offered(c)) others += c;
  }
  return others;
}

QValidator::State NumberKeysValidator::validate(QString& input, int& /*pos*/) const {
  const QString others = NotOffered(input);
  // setText resets the entry's modified flag, and every edit of the user sets it before the
  // entry validates; an undo leaves a step to redo, which any new edit drops first. The entry
  // undoes an Invalid edit, but keeps an Invalid text from code or undo and then takes any edit.
  if (entry_.isModified() && !entry_.isRedoAvailable() && !IsSubsequence(others, held_)) {
    return Invalid;
  }
  held_ = others;
  // Acceptable, never Intermediate: Return and editingFinished must still reach the page.
  return Acceptable;
}
