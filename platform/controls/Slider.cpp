/*
 * Keeps the exact value as a double and uses the integer track only as its display and mouse
 * input. A track move is converted to a value and reported; a value set from code or by key is
 * clamped, shown on the track and then reported. While the track is being synced its signal is
 * ignored, since converting the rounded step back would overwrite the exact value.
 */
#include "platform/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>

#include "platform/controls/NumberText.h"

Slider::Slider(QWidget* parent) : QWidget(parent), track_(new QSlider(Qt::Horizontal, this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(track_);
  track_->setRange(0, kSteps);
  track_->installEventFilter(this);
  connect(track_, &QSlider::valueChanged, this, [this](int step) {
    if (syncing_) return;
    const double span = maximum_ - minimum_;
    const double value = minimum_ + span * step / kSteps;
    if (value == value_) return;
    value_ = value;
    emit valueChanged(value_);
  });
}

void Slider::SyncTrack() {
  syncing_ = true;
  const double span = maximum_ - minimum_;
  // An empty range would divide by zero, so the track rests at 0.
  track_->setValue(span > 0 ? static_cast<int>(std::lround((value_ - minimum_) / span * kSteps))
                            : 0);
  syncing_ = false;
}

void Slider::SetRange(double minimum, double maximum) {
  // Written as a negation so that a NaN maximum is caught too; a range of 5 to 2 becomes 5 to 5,
  // as std::clamp needs ordered bounds.
  if (!(maximum >= minimum)) maximum = minimum;
  minimum_ = minimum;
  maximum_ = maximum;
  const double clamped = std::clamp(value_, minimum_, maximum_);
  if (clamped != value_) {
    value_ = clamped;
    SyncTrack();
    emit valueChanged(value_);
  } else {
    // The same value can sit elsewhere in the new range: 5 is halfway along 0 to 10 but a quarter
    // along 0 to 20.
    SyncTrack();
  }
}

void Slider::SetValue(double value) {
  if (std::isnan(value)) return;
  const double clamped = std::clamp(value, minimum_, maximum_);
  if (clamped == value_) return;
  value_ = clamped;
  SyncTrack();
  emit valueChanged(value_);
}

void Slider::SetShownForm(double scale, std::string pattern) {
  shownScale_ = scale;
  shownPattern_ = std::move(pattern);
}

std::string Slider::ShownText() const {
  // With scale 100 and pattern "0", a value of 0.256 shows as "26".
  return NumberText::Format(value_ * shownScale_, shownPattern_);
}

double Slider::ShownValue() const {
  // Read back from the text, so it is the number shown, rounded as shown, never a float residue.
  return NumberText::Parse(ShownText()).value_or(value_ * shownScale_);
}

void Slider::SetTintColor(const Color& color) {
  QPalette palette = track_->palette();
  const QColor q = color.IsNone() ? QPalette().color(QPalette::Highlight) : color.ToQColor();
  palette.setColor(QPalette::Highlight, q);
  palette.setColor(QPalette::Button, color.IsNone() ? QPalette().color(QPalette::Button) : q);
  track_->setPalette(palette);
}

void Slider::SetKeySteps(double single, double page) {
  singleStep_ = single;
  pageStep_ = page;
}

bool Slider::eventFilter(QObject* watched, QEvent* event) {
  // Unless both steps are positive, keys keep the track's own handling.
  if (watched == track_ && event->type() == QEvent::KeyPress && singleStep_ > 0 && pageStep_ > 0) {
    double by = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Right:
      case Qt::Key_Up:
        by = singleStep_;
        break;
      case Qt::Key_Left:
      case Qt::Key_Down:
        by = -singleStep_;
        break;
      case Qt::Key_PageUp:
        by = pageStep_;
        break;
      case Qt::Key_PageDown:
        by = -pageStep_;
        break;
      default:
        break;
    }
    if (by != 0) {
      SetValue(value_ + by);
      // Consumed even at a limit, so the track does not also move by its own step.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
