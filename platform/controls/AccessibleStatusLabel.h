#pragma once

#include <QAccessibleWidget>

class StatusLabel;

// What assistive tools see of a StatusLabel: the window's status bar, named by the label's
// accessible name (else its text) and described by its accessible description, with one child,
// its Notice, by which a told text reaches a reader (StatusLabel::Tell).
//
// The bar never reports itself invisible. The toolkit tells a reader when a widget shows or
// hides ("showing") but never that it became visible, so a reader that once read the label
// hidden (a locked display hides it while the links are fine) would keep it invisible and never
// find the status bar again; a reader that reads it hidden afresh finds it as if shown.
class AccessibleStatusLabel : public QAccessibleWidget {
 public:
  explicit AccessibleStatusLabel(StatusLabel* label);

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;

 private:
  StatusLabel* label() const;
};
