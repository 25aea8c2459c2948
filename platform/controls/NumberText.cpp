#include "platform/controls/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include <QLocale>
#include <QString>

namespace {

// The regional locale without group separators, made once per default locale: building it costs
// more than the formatting it serves. Rebuilt when the default locale changes.
struct RegionalForm {
  QLocale locale;
  // The decimal point when the locale writes numbers in plain ASCII ("0" to "9" and "-"), else 0.
  char plainPoint = 0;

  explicit RegionalForm(const QLocale& from) : locale(from) {
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString point = locale.decimalPoint();
    if (locale.zeroDigit() == QLatin1String("0") && locale.negativeSign() == QLatin1String("-") &&
        point.size() == 1 && point[0].unicode() > 0x20 && point[0].unicode() < 0x7F) {
      plainPoint = static_cast<char>(point[0].unicode());
    }
  }
};

const RegionalForm& Regional() {
  thread_local QLocale base;
  thread_local RegionalForm regional{base};
  const QLocale current;
  if (current != base) {
    base = current;
    regional = RegionalForm(current);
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

// The locale's fixed form for the common case, without building a QString: plain ASCII digits,
// magnitudes below 10^15. Same text as QLocale::toString(value, 'f', decimals), which rounds a
// value exactly halfway away from zero and shows no sign on a negative zero. False: not handled.
bool RenderPlain(double value, int decimals, char point, std::string& text) {
  if (point == 0 || !(std::fabs(value) < 1e15) || decimals < 0 || decimals > 15) return false;
  if (value == 0) value = 0;
  // value * 2^(decimals + 1) an odd integer: the value lies exactly halfway at the last decimal.
  const double twice = std::ldexp(value, decimals + 1);
  const bool half = twice == std::trunc(twice) && std::fmod(twice, 2.0) != 0;
  char buffer[48];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                    std::chars_format::fixed, half ? decimals + 1 : decimals);
  if (error != std::errc()) return false;
  if (half) {
    // The exact digits end in the 5 of the half: drop it (and a point before it), then add one
    // to the last digit left, carrying through nines.
    --end;
    if (decimals == 0) --end;
    char* first = buffer[0] == '-' ? buffer + 1 : buffer;
    char* digit = end;
    bool carry = true;
    while (carry && digit != first) {
      --digit;
      if (*digit == '.') continue;
      if (*digit == '9') {
        *digit = '0';
      } else {
        ++*digit;
        carry = false;
      }
    }
    if (carry) {
      std::memmove(first + 1, first, static_cast<std::size_t>(end - first));
      *first = '1';
      ++end;
    }
  }
  text.assign(buffer, end);
  if (point != '.') std::replace(text.begin(), text.end(), '.', point);
  return true;
}

std::string Render(const QLocale& locale, double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-\u221E" : "\u221E";
  if (decimals < 0) {
    // Shortest exact digits, in plain notation except for very large or very small magnitudes.
    const double magnitude = std::fabs(value);
    const bool scientific = magnitude >= 1e15 || (magnitude != 0 && magnitude < 1e-5);
    return locale.toString(value, scientific ? 'g' : 'f', QLocale::FloatingPointShortest)
        .toStdString();
  }
  return locale.toString(value, 'f', decimals).toStdString();
}

std::string RenderRegional(double value, int decimals) {
  const RegionalForm& regional = Regional();
  std::string text;
  if (RenderPlain(value, decimals, regional.plainPoint, text)) return text;
  return Render(regional.locale, value, decimals);
}

}  // namespace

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
  return RenderRegional(value, DecimalsOf(pattern));
}

std::string NumberText::Format(double value) {
  return RenderRegional(value, -1);
}

std::optional<double> NumberText::Parse(std::string_view text) {
  bool ok = false;
  double value = Regional().locale.toDouble(Trimmed(text), &ok);
  if (!ok) return std::nullopt;
  return value;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
  bool ok = false;
  float value = Regional().locale.toFloat(Trimmed(text), &ok);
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
