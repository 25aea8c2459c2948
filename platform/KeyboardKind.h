#pragma once

class QLineEdit;

// The on-screen keyboard an entry asks for. It is carried as the entry's input-method hint only:
// nothing checks or restricts what is typed, so handlers always see the text as entered and
// refuse it themselves.
enum class KeyboardKind {
  Default,    // the platform's default keyboard (no hint)
  Text,       // free text, taken as typed (no corrections)
  Numeric,    // whole numbers
  Decimal,    // numbers with a decimal point
  Telephone,  // dialable characters
  Email,
  Url,
};

// Sets the entry's input-method hints to those of the kind (any earlier hints are replaced).
void SetKeyboardKind(QLineEdit& entry, KeyboardKind kind);
// The kind whose hints the entry carries; Default when they match no kind.
KeyboardKind KeyboardKindOf(const QLineEdit& entry);
