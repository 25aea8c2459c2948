/*
 * Turns entry texts into refusal messages, with an empty string meaning acceptance. The number
 * checks hand a predicate to Check, which skips unedited entries, while Text scans through
 * FirstRefusedCharacter regardless of editing.
 */
#include "display/EntryChecks.h"

#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

#include "display/DisplayTexts.h"
#include "link/SettingsText.h"
#include "link/XmlText.h"
#include "platform/controls/EntryFill.h"
#include "platform/controls/NumberText.h"

namespace {

// "" for an entry that still holds the text it was filled with or whose text passes; else the
// refusal naming it.
template <class Passes>
std::string Check(const QLineEdit& entry, const char* refusal, Passes passes) {
  // The edit test comes first, so the predicate never sees a text the page filled in itself.
  if (!EntryFill::Edited(entry) || passes(entry.text())) return {};
  return entry.accessibleName().toStdString() + refusal;
}

std::string NameOf(char32_t c) {
  // Line breaks and the zero byte get names of their own, as they would show nothing between
  // quotes.
  if (c == u'\n' || c == u'\r') return RefusedLineBreakName;
  if (c == 0) return RefusedZeroByteName;
  if (XmlText::Allows(c) && QChar::isPrint(c)) {
    return "\"" + QString::fromUcs4(&c, 1).toStdString() + "\"";
  }
  // Pads the hexadecimal code to four digits: character 7 becomes "0007".
  return RefusedCharacterPrefix +
         QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, u'0').toStdString();
}

std::optional<double> FiniteNumber(const QString& text) {
  const std::optional<double> number = NumberText::Parse(text.toStdString());
  // Parsing may succeed with an infinite result, so finiteness is tested separately.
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
    // all_of is true for an empty range, hence the separate empty test. "007" passes, while "+7"
    // and digits of other scripts do not.
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  });
}

std::string Text(const QLineEdit& entry) {
  const std::string refused = FirstRefusedCharacter(entry.text());
  if (refused.empty()) return {};
  return entry.accessibleName().toStdString() + RefusedSaveText + refused + RefusedEndText;
}

std::string FirstRefusedCharacter(const QString& text, std::u16string_view alsoRefused) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    // A pair is one character; a surrogate without its partner stands for itself.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      // The units D83D and DE00 join into 1F600. The extra step of `i` keeps the second half from
      // being examined again as a lone surrogate.
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    // `alsoRefused` holds single UTF-16 units. Without the range test the cast would cut 1002C to
    // 002C and mistake that character for a comma.
    if (!XmlText::Allows(c) ||
        (c <= 0xFFFF && alsoRefused.find(static_cast<char16_t>(c)) != std::u16string_view::npos)) {
      return NameOf(c);
    }
  }
  return {};
}

}  // namespace EntryChecks
