/*
 * Reads go to the Slider that is the track's parent and come back in the numbers the page shows:
 * limits and step are multiplied by the shown scale, and a value set from outside is divided by
 * it. Without a Slider the numbers are invalid variants, the value text is empty and a set does
 * nothing.
 */
#include "platform/controls/AccessibleSliderTrack.h"

#include "platform/controls/Slider.h"

AccessibleSliderTrack::AccessibleSliderTrack(QSlider* track)
    : QAccessibleWidget(track, QAccessible::Slider) {}

Slider* AccessibleSliderTrack::slider() const {
  return qobject_cast<Slider*>(widget()->parentWidget());
}

void* AccessibleSliderTrack::interface_cast(QAccessible::InterfaceType type) {
  // The cast matters: the value interface is the second base, at its own address, and the caller
  // gets a bare void pointer.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleSliderTrack::text(QAccessible::Text t) const {
  Slider* owner = slider();
  if (t == QAccessible::Value)
    return owner ? QString::fromStdString(owner->ShownText()) : QString();
  const QString own = QAccessibleWidget::text(t);
  if (t != QAccessible::Name || !own.isEmpty() || !owner) return own;
  // Asks the Slider's interface rather than the widget, so that a name taken from a buddy label is
  // found too.
  QAccessibleInterface* named = QAccessible::queryAccessibleInterface(owner);
  return named ? named->text(QAccessible::Name) : QString();
}

QVariant AccessibleSliderTrack::currentValue() const {
  Slider* owner = slider();
  return owner ? QVariant(owner->ShownValue()) : QVariant();
}

void AccessibleSliderTrack::setCurrentValue(const QVariant& value) {
  // With a shown scale of 100, a reader's 50 sets 0.5.
  if (Slider* owner = slider()) owner->SetValue(value.toDouble() / owner->ShownScale());
}

QVariant AccessibleSliderTrack::maximumValue() const {
  Slider* owner = slider();
  return owner ? QVariant(owner->Maximum() * owner->ShownScale()) : QVariant();
}

QVariant AccessibleSliderTrack::minimumValue() const {
  Slider* owner = slider();
  return owner ? QVariant(owner->Minimum() * owner->ShownScale()) : QVariant();
}

QVariant AccessibleSliderTrack::minimumStepSize() const {
  Slider* owner = slider();
  if (!owner) return QVariant();
  // The keys' step once set, else the track's own.
  const double step = owner->SingleStep() > 0
                          ? owner->SingleStep()
                          : (owner->Maximum() - owner->Minimum()) / Slider::kSteps;
  // Scaled like the limits: a single step of 0.05 at a shown scale of 100 is reported as 5.
  return QVariant(step * owner->ShownScale());
}
