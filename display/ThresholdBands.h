#pragma once

#include <cstddef>
#include <vector>

#include "platform/drawing/Color.h"

// The ordered threshold bands of a bar: band i (from 0) is the pair thresholds()[i], colors()[i].
// The two lists only change together, so they always have the same length.
class ThresholdBands {
 public:
  int count() const { return static_cast<int>(thresholds_.size()); }
  bool empty() const { return thresholds_.empty(); }
  const std::vector<double>& thresholds() const { return thresholds_; }
  const std::vector<Color>& colors() const { return colors_; }

  void Append(double threshold, const Color& color);
  // Removes the last band; does nothing (and returns false) when there is none.
  bool RemoveLast();
  void Clear();
  // Replace one band's threshold or colour; false (and no change) for an index out of range.
  bool SetThreshold(int index, double threshold);
  bool SetColor(int index, const Color& color);
  // Replaces all bands; when the lists differ in length only the common part is taken.
  void Assign(const std::vector<double>& thresholds, const std::vector<Color>& colors);

  // The colour of the last band, in list order, whose threshold `value` strictly exceeds (with
  // compareMagnitudes: whose threshold's magnitude the value's magnitude exceeds); `below` when
  // the value passes none (also for NaN). Bands are deliberately not sorted.
  Color ColorFor(double value, bool compareMagnitudes, const Color& below) const;

  // What a band added after `bandsBefore` others is coloured with.
  static Color NewBandColor(int bandsBefore);
  // The threshold of a new band: the lower bound for the first, else the last threshold + 10.
  double NewBandThreshold(double lowerBound) const;

 private:
  std::vector<double> thresholds_;
  std::vector<Color> colors_;
};
