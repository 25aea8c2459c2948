#pragma once

#include <QString>

#include "platform/controls/ElidedLabel.h"

class Notice;

// The window's status bar: a one-line label (ElidedLabel) that assistive tools see as the
// window's status bar, read by its accessible name and description (a screen reader's "read
// status bar" command finds it), and that tells a change once without moving the focus (Tell):
// a screen reader speaks the told text as a notification of this status bar (its Notice). A
// decoration drawn around the text (a blink) is only drawn: assistive tools neither read it nor
// hear of it.
// UI thread only.
class StatusLabel : public ElidedLabel {
  Q_OBJECT

 public:
  explicit StatusLabel(QWidget* parent = nullptr);
  // Tells readers that the notice goes with the label.
  ~StatusLabel() override;

  // Has assistive tools tell `text` once, whether the label shows or not. Say it only when what
  // it tells changes: each call is heard, also one that repeats the text told last (the line may
  // have shown something else meanwhile).
  void Tell(const QString& text);
  // The text told last (empty before the first).
  const QString& told() const;

  // Draws `prefix` and `suffix` around the text from the next paint on (empty: none).
  void SetDecoration(const QString& prefix, const QString& suffix);
  // What the label draws: the text with its decoration.
  QString shownText() const { return ShownText(); }

 protected:
  QString ShownText() const override { return prefix_ + text() + suffix_; }

 private:
  Notice* notice_;  // owned by this label, its Qt parent
  QString prefix_;
  QString suffix_;
};
