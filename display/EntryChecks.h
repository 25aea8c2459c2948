#pragma once

#include <string>
#include <string_view>

class QLineEdit;
class QString;

// The checks a page runs on its entries before it saves, so that a number field never stores a
// number nobody typed and a profile file never a character it cannot hold. Each returns the
// alert's message, which names the entry by its accessible name (its visible label), or "" when
// the entry's text may be saved. A number entry that still holds the text the page filled it with
// (EntryFill) passes: the page gives back the value it was filled with. Any other text is checked,
// typed or set through the accessibility interface. UI thread only.
namespace EntryChecks {

// The text reads as a finite number in the device's form ("", "-" and "1e999" do not).
std::string Number(const QLineEdit& entry);
// The text reads as a finite number greater than 0.
std::string PositiveNumber(const QLineEdit& entry);
// The text reads as a decimal integer (surrounding blanks and a sign allowed).
std::string WholeNumber(const QLineEdit& entry);
// The text is decimal digits and nothing else (for a number that is kept as typed).
std::string Digits(const QLineEdit& entry);

// The text holds no character that a profile file cannot hold (see link/XmlText.h; a lone
// surrogate counts as one). Checked also when not edited: a text read from an older file may
// hold one.
std::string Text(const QLineEdit& entry);

// The first character of `text` that a profile file cannot hold or that `alsoRefused` holds,
// named for an alert: RefusedLineBreakName, RefusedZeroByteName, a visible character in double
// quotes, any other as RefusedCharacterPrefix and its code; "" when there is none. The one check
// behind every refusal of a typed character.
std::string FirstRefusedCharacter(const QString& text, std::u16string_view alsoRefused = {});

}  // namespace EntryChecks
