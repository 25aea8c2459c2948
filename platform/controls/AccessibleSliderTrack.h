#pragma once

#include <QAccessibleWidget>
#include <QSlider>

class Slider;

// What assistive tools see of a Slider's track, the part that takes the focus and the keys: a
// slider named as its Slider is (its accessible name, or the text of the label whose buddy it
// is), with the Slider's value and range as its page shows them (Slider::SetShownForm): the value
// is the number the page shows, so a reader that writes it in its own way says the same.
class AccessibleSliderTrack : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // A track whose parent is a Slider.
  explicit AccessibleSliderTrack(QSlider* track);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  // The Slider, looked up on each use: null once the Slider is being destroyed.
  Slider* slider() const;
};
