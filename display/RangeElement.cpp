/*
 * Turns a source's values into the text, bar position and band colour that the bar kinds draw.
 * BindSource finds the reference channel, TakeValues refreshes its value before the base class
 * handles the new values, and OnValueChanged derives the text and bandValue_. PlaceOnBar and
 * CurrentBandColor then work from bandValue_ and the bounds. In percent mode the bounds depend on
 * the latest reference value, so they are computed at each call, and computing them also rewrites
 * the range texts.
 */
#include "display/RangeElement.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "display/DisplayAttributes.h"
#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "link/DataSource.h"
#include "link/IntAttribute.h"
#include "link/SettingsText.h"
#include "platform/controls/NumberText.h"
#include "platform/drawing/Canvas.h"

namespace {

std::string BandAttribute(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

}  // namespace

RangeElement::RangeElement(pugi::xml_node settings, PaneContainer& container)
    : DisplayElement(settings, container),
      minimumText_(ZeroText),
      maximumText_(DefaultMaximumText) {
  labelPaint_.SetTypeface(ElementTypefaceFamily, CaptionFontStyle);
  labelPaint_.SetAntialias(true);
  valuePaint_.SetTypeface(ElementTypefaceFamily, ValueFontStyle);
  valuePaint_.SetAntialias(true);
  barPaint_.SetStyle(PaintStyle::Fill);
  outlinePaint_.SetStyle(PaintStyle::Stroke);
  outlinePaint_.SetStrokeWidth(2);
  outlinePaint_.SetAntialias(true);
}

void RangeElement::ReadKindSettings() {
  // The colours are applied by now, so the paints start in the element's text colour.
  labelPaint_.SetColor(textColor());
  valuePaint_.SetColor(textColor());
  barPaint_.SetColor(textColor());

  const pugi::xml_node node = settings();
  // A setting that cannot be read ends the reading; what was read before stays.
  const std::string minimumAttribute = node.attribute(MinimumAttribute).as_string();
  if (!minimumAttribute.empty()) {
    const std::optional<double> minimum = NumberText::Parse(minimumAttribute);
    // Leaves the maximum, the options and the bands as they were, since they are read further
    // down.
    if (!minimum) return;
    minimum_ = *minimum;
    minimumText_ = NumberText::Format(minimum_, numberFormat());
  }
  const std::string maximumAttribute = node.attribute(MaximumAttribute).as_string();
  if (!maximumAttribute.empty()) {
    const std::optional<double> maximum = NumberText::Parse(maximumAttribute);
    if (!maximum) return;
    maximum_ = *maximum;
    maximumText_ = NumberText::Format(maximum_, numberFormat());
  }
  absolute_ = ReadFlagSetting(node, AbsoluteAttribute);
  rangeOption_ = ReadFlagSetting(node, RangeOptionAttribute);
  centred_ = ReadFlagSetting(node, CentredAttribute);

  const IntAttribute countAttribute = IntAttribute::Read(node, ThresholdCountAttribute);
  const int count = countAttribute.Or(0);
  // A count that is unreadable or outside 16 bits drops the bands, while the percent flag and
  // reference channel keep their former values. A negative count within range passes, and the loop
  // below then adds no band.
  if (countAttribute.Unreadable() || count < std::numeric_limits<std::int16_t>::min() ||
      count > std::numeric_limits<std::int16_t>::max()) {
    bands_.Clear();
    return;
  }
  percent_ = ReadFlagSetting(node, PercentAttribute);
  referenceChannel_ = node.attribute(ReferenceChannelAttribute).as_string();

  bands_.Clear();
  for (int n = 1; n <= count; ++n) {
    const std::string colorText =
        node.attribute(BandAttribute(BandColorAttributePrefix, n).c_str()).as_string();
    // A band without a colour takes the element's text colour, and one without a threshold starts
    // at 0.
    const Color color = colorText.empty() ? textColor() : Color::FromHex(colorText);
    const std::string thresholdText =
        node.attribute(BandAttribute(ThresholdAttributePrefix, n).c_str()).as_string();
    double threshold = 0;
    if (!thresholdText.empty()) {
      const std::optional<double> parsed = NumberText::Parse(thresholdText);
      // A band is taken whole or not at all, so colours and thresholds stay in step.
      if (!parsed) return;
      threshold = *parsed;
    }
    bands_.Append(threshold, color);
  }
}

void RangeElement::WriteKindSettings() {
  pugi::xml_node node = settings();
  if (!node) return;
  WriteSetting(node, MinimumAttribute, NumberText::Format(minimum_));
  WriteSetting(node, MaximumAttribute, NumberText::Format(maximum_));
  WriteSetting(node, AbsoluteAttribute, FlagText(absolute_));
  WriteSetting(node, RangeOptionAttribute, FlagText(rangeOption_));
  WriteSetting(node, CentredAttribute, FlagText(centred_));
  // Numbered attributes above this count are not removed from the node, so the count decides how
  // many bands the next reading takes.
  WriteSetting(node, ThresholdCountAttribute, bands_.count());
  WriteSetting(node, ReferenceChannelAttribute, referenceChannel_);
  WriteSetting(node, PercentAttribute, FlagText(percent_));
  for (int n = 1; n <= bands_.count(); ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    WriteSetting(node, BandAttribute(BandColorAttributePrefix, n).c_str(),
                 bands_.colors()[i].ToHex());
    // Full precision, as the bounds: the element's decimals are how it shows values, not how
    // exactly its bands lie.
    WriteSetting(node, BandAttribute(ThresholdAttributePrefix, n).c_str(),
                 NumberText::Format(bands_.thresholds()[i]));
  }
}

// A source other than the element's own is ignored. The reference index is set only here, so a
// changed percent flag or channel name does not reach it until the next bind.
void RangeElement::BindSource(DataSource& source) {
  DataSource* own = this->source();
  if (own != nullptr && own != &source) return;
  referenceIndex_ =
      (percent_ && own != nullptr) ? KindDrawing::IndexOf(own->names(), referenceChannel_) : -1;
  DisplayElement::BindSource(source);
}

void RangeElement::TakeValues(DataSource& source) {
  DataSource* own = this->source();
  if (own != nullptr && own != &source) return;
  // The index was found in the names; the size check covers a value list that is shorter. When it
  // fails, the last reference value stays in use.
  if (own != nullptr && referenceIndex_ >= 0 &&
      static_cast<std::size_t>(referenceIndex_) < own->values().size()) {
    referenceValue_ = own->values()[static_cast<std::size_t>(referenceIndex_)];
  }
  DisplayElement::TakeValues(source);
}

void RangeElement::OnNoValue() {
  SetText(KindDrawing::NumberPlaceholder(decimals()));
}

void RangeElement::Layout() {
  DisplayElement::Layout();
}

void RangeElement::OnValueChanged() {
  SetText(std::isfinite(value()) ? NumberText::Format(value(), numberFormat())
                                 : KindDrawing::NumberPlaceholder(decimals()));
  // The text keeps the sign while the band value may lose it: with the absolute option, -30 is
  // shown as -30 but handled as 30. In centred mode the sign is kept here, and MapBetween and the
  // colour lookup apply the absolute option themselves.
  bandValue_ = (absolute_ && !centred_) ? std::fabs(value()) : value();
}

void RangeElement::Draw(Canvas& canvas) {
  DisplayElement::Draw(canvas);
}

void RangeElement::DrawBar(Canvas&) {}

double RangeElement::LowerBound() {
  // In percent mode a minimum of 20 with a reference value of 250 gives a bound of 50.
  const double bound = percent_ ? minimum_ * referenceValue_ / 100 : minimum_;
  minimumText_ = NumberText::Format(bound, numberFormat());
  return bound;
}

double RangeElement::UpperBound() {
  const double bound = percent_ ? maximum_ * referenceValue_ / 100 : maximum_;
  maximumText_ = NumberText::Format(bound, numberFormat());
  return bound;
}

float RangeElement::MapValue(double value, float length) {
  const double lower = LowerBound();
  const double upper = UpperBound();
  return MapBetween(value, lower, upper, length);
}

// For a range of 0 to 100 on a bar of length 200, a band value of 30 lies at 60 and the middle at
// 100. The last field is false when the bounds are reversed or not numbers, so no middle line is
// asked for.
RangeElement::BarPlaces RangeElement::PlaceOnBar(float length) {
  const double lower = LowerBound();
  const double upper = UpperBound();
  const double mid = (upper + lower) / 2;
  return {MapBetween(bandValue_, lower, upper, length), MapBetween(mid, lower, upper, length),
          lower <= mid && upper >= mid};
}

float RangeElement::MapBetween(double value, double lower, double upper, float length) const {
  const double span = upper - lower;
  // The magnitude is taken before any comparison: -25 in a range of 0 to 100 on a length of 200
  // lands at 50, not at 0.
  if (absolute_) value = std::fabs(value);
  // Has to stand before the division below, which would otherwise divide by zero. Callers must
  // expect -1 as well as a position.
  if (span == 0 || !std::isfinite(span)) return -1;
  if (value > upper) return length;
  if (!(value > lower)) return 0;  // also a value that is not a number
  return static_cast<float>(length * (value - lower) / span);
}

Color RangeElement::CurrentBandColor() const {
  double v = bandValue_;
  // Thresholds are percentages in this mode, so the value is converted back: 50 with a reference
  // of 250 is compared as 20. A zero reference counts as 0 percent and avoids the division.
  if (percent_) v = referenceValue_ == 0 ? 0 : bandValue_ / referenceValue_ * 100;
  return bands_.ColorFor(v, centred_ && absolute_, textColor());
}

void RangeElement::AddBand() {
  const Color color = ThresholdBands::NewBandColor(bands_.count());
  // The last threshold may be read only when there is one. After a band at 40 the new one starts
  // at 50.
  const double threshold = bands_.empty() ? LowerBound() : bands_.thresholds().back() + 10;
  bands_.Append(threshold, color);
}

void RangeElement::RemoveBand() {
  bands_.RemoveLast();
}

bool RangeElement::LayoutTexts() {
  if (ImageWidth() <= 0 || ImageHeight() <= 0) return false;
  DisplayElement::Layout();
  // The sizes are set before the bar kind measures its texts, so measuring and drawing use the
  // same paints.
  const float size = KindDrawing::SafeTextSize(textSize());
  labelPaint_.SetTextSize(size);
  valuePaint_.SetTextSize(size);
  // Taken again at each layout, because the text colour may have changed since the settings were
  // read.
  labelPaint_.SetColor(textColor());
  valuePaint_.SetColor(textColor());
  // The returned bounds are dropped; the calls are made for the texts they rewrite.
  LowerBound();
  UpperBound();
  return true;
}

// Uses the points as they stand, so the bar kind's layout has to place them first.
void RangeElement::DrawTexts(Canvas& canvas, const Paint& rangePaint) {
  canvas.DrawText(caption(), captionPoint_.x, captionPoint_.y, labelPaint_);
  canvas.DrawText(text(), valuePoint_.x, valuePoint_.y, valuePaint_);
  canvas.DrawText(minimumText_, minimumPoint_.x, minimumPoint_.y, rangePaint);
  canvas.DrawText(maximumText_, maximumPoint_.x, maximumPoint_.y, rangePaint);
}

void RangeElement::PaintBar(Canvas& canvas, bool middleWanted, Point middleFrom, Point middleTo) {
  // Chosen at each painting, so the fill follows the current band value. The frame and middle line
  // come after the fill, which would otherwise cover them.
  barPaint_.SetColor(CurrentBandColor());
  canvas.DrawRect(fillRect_, barPaint_);
  outlinePaint_.SetColor(textColor());
  canvas.DrawRect(frameRect_, outlinePaint_);
  if (middleWanted) {
    canvas.DrawLine(middleFrom.x, middleFrom.y, middleTo.x, middleTo.y, outlinePaint_);
  }
}
