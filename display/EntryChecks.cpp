#include "display/EntryChecks.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/DisplayTexts.h"
#include "link/SettingsText.h"
#include "platform/NumberText.h"

namespace {

std::string Named(const QLineEdit& entry, const char* refusal) {
  return entry.accessibleName().toStdString() + refusal;
}

std::optional<double> FiniteNumber(const QLineEdit& entry) {
  const std::optional<double> number = NumberText::Parse(entry.text().toStdString());
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

}  // namespace

namespace EntryChecks {

std::string Number(const QLineEdit& entry) {
  return FiniteNumber(entry) ? std::string() : Named(entry, NotANumberText);
}

std::string PositiveNumber(const QLineEdit& entry) {
  const std::optional<double> number = FiniteNumber(entry);
  return number && *number > 0 ? std::string() : Named(entry, NotAPositiveNumberText);
}

std::string WholeNumber(const QLineEdit& entry) {
  return ParseDecimalInt(entry.text().toStdString()) ? std::string()
                                                     : Named(entry, NotAWholeNumberText);
}

std::string Digits(const QLineEdit& entry) {
  const QString text = entry.text();
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  return digits ? std::string() : Named(entry, NotAWholeNumberText);
}

}  // namespace EntryChecks
