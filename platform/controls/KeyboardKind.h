#pragma once

class QLineEdit;

// The on-screen keyboard an entry asks for. It is carried as the entry's input-method hint; the
// number kinds also keep the entry to what their keyboard offers (NumberKeysValidator), as the
// device's keyboard would, also on paste. Whether a text reads as a number stays the handlers'
// check.
enum class KeyboardKind {
  Default,          // the platform's default keyboard (no hint)
  Text,             // free text, taken as typed (no corrections)
  Numeric,          // whole numbers: digits only
  Decimal,          // numbers with a decimal separator and a minus sign
  UnsignedDecimal,  // numbers with a decimal separator, no sign
  Telephone,        // dialable characters
  Email,
  Url,
};

// Sets the entry's input-method hints to those of the kind, and for a number kind the entry's
// validator (any earlier hints, and a validator an earlier kind set, are replaced).
void SetKeyboardKind(QLineEdit& entry, KeyboardKind kind);
// The kind the entry was given; from its hints alone (Default when they match no kind) when
// SetKeyboardKind set no number kind.
KeyboardKind KeyboardKindOf(const QLineEdit& entry);
