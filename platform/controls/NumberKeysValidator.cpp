#include "platform/controls/NumberKeysValidator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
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
    : QValidator(&entry), entry_(entry), kind_(kind), held_(NotOffered(entry.text())) {
  entry.installEventFilter(this);
}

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

bool NumberKeysValidator::AddsNotOffered(const QString& text) const {
  return !IsSubsequence(NotOffered(text), held_);
}

QValidator::State NumberKeysValidator::validate(QString& input, int& /*pos*/) const {
  // setText resets the entry's modified flag, and every edit of the user sets it before the
  // entry validates; an undo leaves a step to redo, which any new edit drops first. The entry
  // undoes an Invalid edit, but keeps an Invalid text from code or undo and then takes any edit.
  if (entry_.isModified() && !entry_.isRedoAvailable() && AddsNotOffered(input)) return Invalid;
  held_ = NotOffered(input);
  // Acceptable, never Intermediate: Return and editingFinished must still reach the page.
  return Acceptable;
}

QString NumberKeysValidator::EnteredBy(const QKeyEvent& key) const {
  if (key.matches(QKeySequence::Paste)) return QGuiApplication::clipboard()->text();
  // The keys a line edit takes as typed text (as Qt 6.4's QInputControl decides): not with
  // Control alone or with Shift, and only printable text, a format character or a private one.
  if (key.modifiers() == Qt::ControlModifier ||
      key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
    return {};
  }
  const QString text = key.text();
  if (text.isEmpty()) return {};
  const QChar first = text.front();
  const bool typed = first.isPrint() || first.category() == QChar::Other_Format ||
                     first.category() == QChar::Other_PrivateUse ||
                     (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
  return typed ? text : QString();
}

bool NumberKeysValidator::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &entry_ && event->type() == QEvent::KeyPress && !entry_.isReadOnly()) {
    const QString entered = EnteredBy(*static_cast<QKeyEvent*>(event));
    if (!entered.isEmpty()) {
      QString after = entry_.text();
      if (entry_.hasSelectedText()) {
        after.replace(entry_.selectionStart(), entry_.selectionLength(), entered);
      } else {
        after.insert(entry_.cursorPosition(), entered);
      }
      if (AddsNotOffered(after)) {
        event->accept();
        return true;
      }
    }
  }
  return QValidator::eventFilter(watched, event);
}
