/*
 * Turns numbers into text and back, in the default locale or in the fixed C locale for text that
 * must not vary by region. Both ways of formatting share Render, and a pattern decides only the
 * number of decimals. Parsing trims the text first and gives nullopt when Qt cannot read it as a
 * number.
 */
#include "platform/NumberText.h"

#include <cmath>

#include <QLocale>
#include <QString>

namespace {

// The regional locale without group separators, made once per default locale: building it costs
// more than the formatting it serves. Rebuilt when the default locale changes.
const QLocale& Regional() {
  thread_local QLocale base;
  thread_local QLocale regional = [] {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
  }();
  // A new QLocale takes the default of this moment, so comparing it with base reveals a change.
  // base is kept without the separator option so that like is compared with like.
  const QLocale current;
  if (current != base) {
    base = current;
    regional = current;
    regional.setNumberOptions(QLocale::OmitGroupSeparator);
  }
  return regional;
}

const QLocale& Fixed() {
  thread_local const QLocale fixed = [] {
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
  }();
  return fixed;
}

QString Trimmed(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

std::string Render(const QLocale& locale, double value, int decimals) {
  // Handled before Qt's formatting, so these values read the same in every locale.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
  if (decimals < 0) {
    // Shortest exact digits, in plain notation except for very large or very small magnitudes.
    const double magnitude = std::fabs(value);
    // Zero is excluded so that it stays in plain notation; 0.00001 is still plain, while 0.000001
    // is scientific.
    const bool scientific = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-5);
    return locale.toString(value, scientific ? 'g' : 'f', QLocale::FloatingPointShortest)
        .toStdString();
  }
  return locale.toString(value, 'f', decimals).toStdString();
}

}  // namespace

// Counts the digit marks after the first point: "0.00" gives 2 and "0" gives 0. An empty pattern
// gives -1, which Render takes as a request for the shortest digits.
int NumberText::DecimalsOf(std::string_view pattern) {
  if (pattern.empty()) return -1;
  size_t point = pattern.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (size_t i = point + 1; i < pattern.size(); ++i) {
    if (pattern[i] == '0' || pattern[i] == '#') ++decimals;
  }
  return decimals;
}

std::string NumberText::Format(double value, std::string_view pattern) {
  return Render(Regional(), value, DecimalsOf(pattern));
}

std::string NumberText::Format(double value) {
  return Render(Regional(), value, -1);
}

std::optional<double> NumberText::Parse(std::string_view text) {
  bool ok = false;
  double value = Regional().toDouble(Trimmed(text), &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
  bool ok = false;
  float value = Regional().toFloat(Trimmed(text), &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::string NumberText::FormatInvariant(double value) {
  return Render(Fixed(), value, -1);
}

std::optional<double> NumberText::ParseInvariant(std::string_view text) {
  bool ok = false;
  double value = Fixed().toDouble(Trimmed(text), &ok);
  if (!ok) return std::nullopt;
  return value;
}
