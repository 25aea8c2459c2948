#pragma once

#include <string>
#include <vector>

#include "display/DisplayElement.h"
#include "display/ThresholdBands.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"

// The common base of the two bar kinds: a value range, ordered threshold bands that colour the
// bar, the magnitude / reverse / centred options and the percent mode, in which the range and the
// bands are percentages of a reference channel of the same source. The bar kinds add only their
// layout and drawing (DrawBar).
class RangeElement : public DisplayElement {
  Q_OBJECT
 public:
  RangeElement(pugi::xml_node settings, PaneContainer& container);

  void ReadKindSettings() override;
  void WriteKindSettings() override;
  void BindSource(DataSource& source) override;
  void TakeValues(DataSource& source) override;
  void OnNoValue() override;
  void Layout() override;
  void OnValueChanged() override;
  void Draw(Canvas& canvas) override;
  // Draws the bar, its frame and middle line; called by the bar kind's Draw after the texts.
  virtual void DrawBar(Canvas& canvas);

  // The range bounds in value units; each call also refreshes minimumText / maximumText.
  double LowerBound();
  double UpperBound();
  // Where `value` lies along a bar of `length`: 0 .. length, or -1 when the span is empty (or not
  // finite), so no bar is drawn.
  float MapValue(double value, float length);
  // The bar's colour for the current bandValue.
  Color CurrentBandColor() const;

  // Appends a band with the colour of its position and the next threshold.
  void AddBand();
  // Removes the last band; nothing when there is none.
  void RemoveBand();

  bool absolute() const { return absolute_; }
  void SetAbsolute(bool on) { absolute_ = on; }
  bool rangeOption() const { return rangeOption_; }
  void SetRangeOption(bool on) { rangeOption_ = on; }
  bool centred() const { return centred_; }
  void SetCentred(bool on) { centred_ = on; }
  bool percent() const { return percent_; }
  void SetPercent(bool on) { percent_ = on; }
  const std::string& referenceChannel() const { return referenceChannel_; }
  void SetReferenceChannel(std::string name) { referenceChannel_ = std::move(name); }
  double minimum() const { return minimum_; }
  void SetMinimum(double minimum) { minimum_ = minimum; }
  double maximum() const { return maximum_; }
  void SetMaximum(double maximum) { maximum_ = maximum; }
  double bandValue() const { return bandValue_; }
  int referenceIndex() const { return referenceIndex_; }
  double referenceValue() const { return referenceValue_; }

  // The bands: thresholds and colours always have the same length.
  int thresholdCount() const { return bands_.count(); }
  const std::vector<double>& thresholds() const { return bands_.thresholds(); }
  const std::vector<Color>& bandColors() const { return bands_.colors(); }
  const ThresholdBands& bands() const { return bands_; }
  ThresholdBands& bands() { return bands_; }

  const std::string& minimumText() const { return minimumText_; }
  const std::string& maximumText() const { return maximumText_; }
  const Paint& labelPaint() const { return labelPaint_; }
  const Paint& valuePaint() const { return valuePaint_; }
  const Paint& barPaint() const { return barPaint_; }
  Point captionPoint() const { return captionPoint_; }
  Point valuePoint() const { return valuePoint_; }
  Point minimumPoint() const { return minimumPoint_; }
  Point maximumPoint() const { return maximumPoint_; }
  Rect frameRect() const { return frameRect_; }
  Rect fillRect() const { return fillRect_; }

 protected:
  // The common start of both bar layouts: false (and nothing done) while the surface has no size.
  // The range texts are made anew from the bounds, so the layout measures the texts that the
  // next drawing shows (not those of a former number format or bound).
  bool LayoutTexts();
  // Caption and value, and the two range texts with `rangePaint`.
  void DrawTexts(Canvas& canvas, const Paint& rangePaint);
  // The bar fill, the frame and the middle line (when wanted) of an already placed fillRect.
  void PaintBar(Canvas& canvas, bool middleWanted, Point middleFrom, Point middleTo);

  // Where the band value and the range's middle lie along a bar of `length` (as MapValue), read
  // with one look at the bounds.
  struct BarPlaces {
    float value;
    float middle;
    bool middleWanted;
  };
  BarPlaces PlaceOnBar(float length);

  Paint labelPaint_;
  Paint valuePaint_;
  Paint barPaint_;
  Paint outlinePaint_;
  std::string minimumText_;
  std::string maximumText_;
  Point captionPoint_;
  Point valuePoint_;
  Point minimumPoint_;
  Point maximumPoint_;
  Rect frameRect_;
  Rect fillRect_;

 private:
  float MapBetween(double value, double lower, double upper, float length) const;

  ThresholdBands bands_;
  std::string referenceChannel_;
  double minimum_ = 0;
  double maximum_ = 100;
  bool absolute_ = false;
  bool rangeOption_ = false;
  bool centred_ = false;
  bool percent_ = false;
  double bandValue_ = 0;
  int referenceIndex_ = -1;
  double referenceValue_ = 0;
};
