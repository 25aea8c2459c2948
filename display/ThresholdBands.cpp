/*
 * Picks a bar's colour by scanning parallel threshold and colour lists in list order, and supplies
 * the defaults for a band about to be added. ColorFor indexes both lists with one counter, so any
 * change in length must reach both.
 */
#include "display/ThresholdBands.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayTexts.h"
#include "platform/drawing/NamedColors.h"

void ThresholdBands::Append(double threshold, const Color& color) {
  thresholds_.push_back(threshold);
  colors_.push_back(color);
}

bool ThresholdBands::RemoveLast() {
  if (thresholds_.empty()) return false;
  thresholds_.pop_back();
  colors_.pop_back();
  return true;
}

void ThresholdBands::Clear() {
  thresholds_.clear();
  colors_.clear();
}

bool ThresholdBands::SetThreshold(int index, double threshold) {
  // Tested while still signed: a negative index cast to size_t would become a huge position.
  if (index < 0 || index >= count()) return false;
  thresholds_[static_cast<std::size_t>(index)] = threshold;
  return true;
}

bool ThresholdBands::SetColor(int index, const Color& color) {
  if (index < 0 || index >= count()) return false;
  colors_[static_cast<std::size_t>(index)] = color;
  return true;
}

void ThresholdBands::Assign(const std::vector<double>& thresholds,
                            const std::vector<Color>& colors) {
  const std::size_t n = std::min(thresholds.size(), colors.size());
  thresholds_.assign(thresholds.begin(), thresholds.begin() + static_cast<std::ptrdiff_t>(n));
  colors_.assign(colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n));
}

Color ThresholdBands::ColorFor(double value, bool compareMagnitudes, const Color& below) const {
  Color result = below;
  // No early exit, as a later band overrides an earlier one: with thresholds 10, 30, 20 a value of
  // 25 takes the third colour. Comparing magnitudes, -25 does too.
  for (std::size_t i = 0; i < thresholds_.size(); ++i) {
    const bool passes =
        compareMagnitudes ? std::fabs(value) > std::fabs(thresholds_[i]) : value > thresholds_[i];
    if (passes) result = colors_[i];
  }
  return result;
}

Color ThresholdBands::NewBandColor(int bandsBefore) {
  switch (bandsBefore) {
    case 0:
      return FirstBandColor;
    case 1:
      return Color::FromRgba(0, 255, 0);
    case 2:
      return AlertColor;
    case 3:
      return BlueColor;
    case 4:
      return MessageColor;
    case 5:
      return SixthBandColor;
    // Seventh and later bands all share this colour.
    default:
      return DefaultFrameColor;
  }
}

double ThresholdBands::NewBandThreshold(double lowerBound) const {
  // Builds on the last band in the list, not the highest: after 30, 20 the new threshold is 30.
  return thresholds_.empty() ? lowerBound : thresholds_.back() + 10;
}
