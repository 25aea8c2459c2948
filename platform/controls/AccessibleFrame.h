#pragma once

#include <QAccessibleWidget>

class Frame;

// What assistive tools see of a Frame. A frame that takes taps (a colour swatch) is a button
// that can be pressed, described by its background colour as levels of 0 to 255 (unless code
// describes it otherwise); any other frame is a group of the controls it holds. Never the
// toolkit's Border role: the Linux bus calls that a "frame", the role of a window, and a reader
// then takes the box for the window of the controls inside and drops their focus as coming from
// a window that is not active.
class AccessibleFrame : public QAccessibleWidget {
 public:
  explicit AccessibleFrame(Frame* frame);

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  Frame* frame() const;
};
