#include "display/EntryChecks.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/DisplayTexts.h"
#include "link/SettingsText.h"
#include "platform/NumberText.h"

namespace {

// "" for an entry the user has not edited or whose text passes; else the refusal naming it.
template <class Passes>
std::string Check(const QLineEdit& entry, const char* refusal, Passes passes) {
  if (!entry.isModified() || passes(entry.text())) return {};
  return entry.accessibleName().toStdString() + refusal;
}

std::optional<double> FiniteNumber(const QString& text) {
  const std::optional<double> number = NumberText::Parse(text.toStdString());
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

}  // namespace

namespace EntryChecks {

std::string Number(const QLineEdit& entry) {
  return Check(entry, NotANumberText,
               [](const QString& text) { return FiniteNumber(text).has_value(); });
}

std::string PositiveNumber(const QLineEdit& entry) {
  return Check(entry, NotAPositiveNumberText, [](const QString& text) {
    const std::optional<double> number = FiniteNumber(text);
    return number && *number > 0;
  });
}

std::string WholeNumber(const QLineEdit& entry) {
  return Check(entry, NotAWholeNumberText,
               [](const QString& text) { return ParseDecimalInt(text.toStdString()).has_value(); });
}

std::string Digits(const QLineEdit& entry) {
  return Check(entry, NotAWholeNumberText, [](const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  });
}

}  // namespace EntryChecks
