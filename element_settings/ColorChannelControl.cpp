#include "element_settings/ColorChannelControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "element_settings/ColorPickerPage.h"
#include "element_settings/ElementSettingsTexts.h"
#include "platform/controls/NumberText.h"
#include "platform/controls/Slider.h"
#include "platform/drawing/WidgetColors.h"

namespace {

constexpr double kTop = 255;

// A level read back from the slider may miss a whole number by a rounding error; that error must
// not move a step past the multiple it stands on.
double Snapped(double v) {
  const double whole = std::round(v);
  return std::fabs(v - whole) < 1e-6 ? whole : v;
}

}  // namespace

ColorChannelControl::ColorChannelControl(const std::string& name, ColorPickerPage& owner,
                                         double level, QWidget* parent)
    : QWidget(parent), owner_(&owner) {
  const QString qname = QString::fromStdString(name);
  const std::string spoken = SpokenName(name);
  setObjectName(qname + "Channel");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(5, 5, 5, 5);
  nameLabel_ = new QLabel(qname, this);
  nameLabel_->setObjectName("nameLabel");
  nameLabel_->setFixedWidth(30);
  slider_ = new Slider(this);
  slider_->setObjectName("slider");
  slider_->setAccessibleName(QString::fromStdString(spoken));
  slider_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  levelLabel_ = new QLabel(this);
  levelLabel_->setObjectName("levelLabel");
  levelLabel_->setFixedWidth(30);
  stepDownButton_ = new QPushButton(StepDownButtonText, this);
  stepDownButton_->setObjectName("stepDownButton");
  stepDownButton_->setAccessibleName(QString::fromStdString(spoken + StepDownAccessibleName));
  stepUpButton_ = new QPushButton(StepUpButtonText, this);
  stepUpButton_->setObjectName("stepUpButton");
  stepUpButton_->setAccessibleName(QString::fromStdString(spoken + StepUpAccessibleName));
  row->addWidget(nameLabel_, 0, Qt::AlignVCenter);
  row->addWidget(slider_, 1, Qt::AlignVCenter);
  row->addWidget(levelLabel_, 0, Qt::AlignVCenter);
  row->addWidget(stepDownButton_);
  row->addWidget(stepUpButton_);

  channelColor_ = RowColor(name);
  slider_->SetTintColor(channelColor_);
  WidgetColors::SetTextColor(*levelLabel_, channelColor_);
  WidgetColors::SetTextColor(*nameLabel_, channelColor_);

  // The keyboard moves the level by one, and by a step with Page Up and Page Down.
  slider_->SetKeySteps(1 / kTop, LevelStep / kTop);
  // Heard as the level beside it shows it.
  slider_->SetShownForm(kTop, LevelNumberPattern);
  connect(slider_, &Slider::valueChanged, this, &ColorChannelControl::OnSliderValueChanged);
  owner.OnClicked(*stepDownButton_, [this] { OnStepDownClicked(); });
  owner.OnClicked(*stepUpButton_, [this] { OnStepUpClicked(); });

  level_ = std::clamp(level, 0.0, 1.0);
  slider_->SetValue(level_);
  // Setting the slider to the value it already has raises no change, so the label is filled here
  // for a start level of 0 as for every other.
  ShowLevel(level_ * kTop);
}

Color ColorChannelControl::RowColor(const std::string& name) {
  if (name == RedChannelText) return RedChannelColor;
  if (name == GreenChannelText) return GreenColor;
  return BlueColor;
}

std::string ColorChannelControl::SpokenName(const std::string& name) {
  if (name == RedChannelText) return RedChannelName;
  if (name == GreenChannelText) return GreenChannelName;
  return BlueChannelName;
}

double ColorChannelControl::StepDown(double v) {
  const double next = (std::ceil(Snapped(v) / LevelStep) - 1) * LevelStep;
  return std::max(next, 0.0);
}

double ColorChannelControl::StepUp(double v) {
  const double next = (std::floor(Snapped(v) / LevelStep) + 1) * LevelStep;
  return std::min(next, kTop);
}

void ColorChannelControl::ShowLevel(double v) {
  const QString text = QString::fromStdString(NumberText::Format(v, LevelNumberPattern));
  if (text == levelLabel_->text()) return;
  levelLabel_->setText(text);
  // The step buttons keep the focus while they change the level: described by it, they are
  // heard with it, and a reader says the new level (once) on each press.
  for (QPushButton* button : {stepDownButton_, stepUpButton_})
    button->setAccessibleDescription(text);
}

void ColorChannelControl::OnSliderValueChanged(double value) {
  level_ = value;
  ShowLevel(level_ * kTop);
  owner_->UpdatePreview();
}

void ColorChannelControl::Step(double target) {
  ShowLevel(target);
  slider_->SetValue(target / kTop);
  owner_->UpdatePreview();
}

void ColorChannelControl::OnStepDownClicked() {
  Step(StepDown(slider_->Value() * kTop));
}

void ColorChannelControl::OnStepUpClicked() {
  Step(StepUp(slider_->Value() * kTop));
}

void ColorChannelControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Square buttons: each as wide as it is high.
  for (QPushButton* button : {stepDownButton_, stepUpButton_}) {
    if (button->width() != button->height()) button->setFixedWidth(button->height());
  }
}
