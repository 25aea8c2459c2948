#pragma once

#include <QString>
#include <QValidator>

#include "platform/KeyboardKind.h"

class QLineEdit;

// What a number keyboard lets the user enter into its entry: digits, for the decimal kinds the
// regional decimal separator, and for Decimal the minus sign. An edit (typing, pasting, dropping)
// that would add any other character is refused whole, so a paste of "1e5" enters nothing rather
// than a number nobody typed. Text set from code is taken as it is (so is text set through the
// accessibility interface, which sets it as code does), and so is an undo, which gives back a
// text the entry held: the user may delete their other characters but add none. Whether the text
// reads as a number is for the page to check on Save (see EntryFill).
//
// Made by SetKeyboardKind and owned by its entry (Qt parent). UI thread only.
class NumberKeysValidator : public QValidator {
  Q_OBJECT
 public:
  // kind: Numeric, UnsignedDecimal or Decimal.
  NumberKeysValidator(QLineEdit& entry, KeyboardKind kind);

  KeyboardKind kind() const { return kind_; }
  State validate(QString& input, int& pos) const override;

 private:
  // Whether the keyboard of the kind offers c, in the device's number form now.
  bool Offered(QChar c) const;
  // The characters of text that the keyboard does not offer, in order.
  QString NotOffered(const QString& text) const;

  QLineEdit& entry_;
  KeyboardKind kind_;
  // The characters not offered of the entry's text as last validated: an edit may keep them, in
  // order, and add none.
  mutable QString held_;
};
