#pragma once

#include <QString>
#include <QValidator>

#include "platform/controls/KeyboardKind.h"

class QKeyEvent;
class QLineEdit;

// What a number keyboard lets the user enter into its entry: digits, for the decimal kinds the
// regional decimal separator, and for Decimal the minus sign. An edit (typing, pasting, dropping)
// that would add any other character is refused whole, so a paste of "1e5" enters nothing rather
// than a number nobody typed. Text set from code is taken as it is (so is text set through the
// accessibility interface, which sets it as code does), and so is an undo, which gives back a
// text the entry held: the user may delete their other characters but add none. Whether the text
// reads as a number is for the page to check on Save (see EntryFill).
//
// A key (or a paste by key) whose text would be refused does not reach the entry: its selection
// and text stay as they were, and readers hear nothing. Let through, the entry would first
// delete the selection and insert the text, telling readers of both, and only then undo them
// silently, so a reader would hear "selection deleted" for each letter typed over a number.
//
// Made by SetKeyboardKind and owned by its entry (Qt parent). UI thread only.
class NumberKeysValidator : public QValidator {
  Q_OBJECT
 public:
  // kind: Numeric, UnsignedDecimal or Decimal.
  NumberKeysValidator(QLineEdit& entry, KeyboardKind kind);

  KeyboardKind kind() const { return kind_; }
  State validate(QString& input, int& pos) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Whether the keyboard of the kind offers c, in the device's number form now.
  bool Offered(QChar c) const;
  // The characters of text that the keyboard does not offer, in order.
  QString NotOffered(const QString& text) const;
  // Whether an edit of the user that leaves the entry holding `text` adds a character not
  // offered (then it is refused).
  bool AddsNotOffered(const QString& text) const;
  // The text the key would put in place of the entry's selection (at its cursor without one);
  // empty for a key that enters no text.
  QString EnteredBy(const QKeyEvent& key) const;

  QLineEdit& entry_;
  KeyboardKind kind_;
  // The characters not offered of the entry's text as last validated: an edit may keep them, in
  // order, and add none.
  mutable QString held_;
};
