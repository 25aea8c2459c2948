#pragma once

#include <QString>
#include <QWidget>

// A change that a page shows away from the focus, told to assistive tools once, where it shows:
// a hidden child of the widget that shows the change (its host), which assistive tools see as a
// notification named by the text told last (AccessibleNotice). A screen reader speaks a
// notification as it appears, wherever the focus is, and does not move the focus; the notice is
// never shown on screen and never takes the focus. UI thread only.
class Notice : public QWidget {
  Q_OBJECT

 public:
  // A hidden child of `host`; the host, its Qt parent, owns it.
  explicit Notice(QWidget& host);

  // Has assistive tools tell `text` once. Nothing is told for an empty text, for the text told
  // last (a blink or a repeat is no news), or while the host has the keyboard focus (a focused
  // control speaks its own change); the text counts as told all the same.
  void Tell(const QString& text);
  // Takes `text` as told without telling it: what a page opens with shows and is no news, and a
  // later Tell of the same text is not heard.
  void Settle(const QString& text) { told_ = text; }
  // The next Tell is heard even when it repeats the text told last: for the result of an action,
  // which is news each time the action runs.
  void Forget() { told_.clear(); }
  // The text told last (empty before the first and after Forget).
  const QString& told() const { return told_; }

 private:
  QString told_;
};
