#pragma once

#include <string>

#include "display/DisplayElement.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"
#include "platform/drawing/Path.h"

// An attitude-style indicator: the element's own channel is the heading (a scrolling scale on the
// horizon), a roll channel turns horizon, pitch ladder, heading scale and roll scale about the
// centre, a pitch channel moves the horizon, and an optional third channel shows as two markers
// on the roll scale. A fixed aircraft symbol and roll pointer sit on top, in a frame of one of
// four styles (mode).
class IndicatorElement : public DisplayElement {
  Q_OBJECT
 public:
  static constexpr int TypeCode = 21;
  enum Mode : int { NoFrame = 0, RoundedFrame = 1, SquareFrame = 2, RoundFace = 3 };

  // The pitch that moves the horizon by half the inner height, and the heading across the inner
  // width, in degrees.
  static constexpr double pitchRange = 30.0;
  static constexpr double headingRange = 90.0;

  IndicatorElement(pugi::xml_node settings, PaneContainer& container);

  void ReadKindSettings() override;
  void WriteKindSettings() override;
  void Layout() override;
  void BindSource(DataSource& source) override;
  void TakeValues(DataSource& source) override;
  void Draw(Canvas& canvas) override;

  // The heading scale's label of the tick j of a scale whose first tick is k (see the drawing):
  // (k - j) x 10 + headingRange, always within 0 to 350.
  static int HeadingLabel(long long k, int j);

  int mode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  const std::string& rollChannel() const { return rollChannel_; }
  void SetRollChannel(std::string name) { rollChannel_ = std::move(name); }
  const std::string& pitchChannel() const { return pitchChannel_; }
  void SetPitchChannel(std::string name) { pitchChannel_ = std::move(name); }
  int pitchSign() const { return pitchSign_; }
  void SetPitchSign(int sign) { pitchSign_ = sign < 0 ? -1 : 1; }
  int rollSign() const { return rollSign_; }
  void SetRollSign(int sign) { rollSign_ = sign < 0 ? -1 : 1; }
  bool useThirdChannel() const { return useThirdChannel_; }
  void SetUseThirdChannel(bool on) { useThirdChannel_ = on; }
  const std::string& thirdChannel() const { return thirdChannel_; }
  void SetThirdChannel(std::string name) { thirdChannel_ = std::move(name); }

  double roll() const { return roll_; }
  double pitch() const { return pitch_; }
  double third() const { return third_; }
  int rollIndex() const { return rollIndex_; }
  int pitchIndex() const { return pitchIndex_; }
  int thirdIndex() const { return thirdIndex_; }

  float longSide() const { return longSide_; }
  float shortSide() const { return shortSide_; }
  float margin() const { return margin_; }
  Rect faceSquare() const { return faceSquare_; }
  Rect frameRect() const { return frameRect_; }
  float innerWidth() const { return innerWidth_; }
  float innerHeight() const { return innerHeight_; }
  double pitchScale() const { return pitchScale_; }
  double headingScale() const { return headingScale_; }
  const Paint& labelPaint() const { return labelPaint_; }

 private:
  void DrawPitchLadder(Canvas& canvas, float horizonY);
  void DrawHeadingScale(Canvas& canvas, float horizonY);
  void DrawRollScale(Canvas& canvas);
  void DrawFrame(Canvas& canvas);
  void DrawSymbol(Canvas& canvas);
  void DrawThirdMarkers(Canvas& canvas, double roll, double third);
  // A closed figure: filled with `fill`, then outlined with thinPaint.
  void DrawFigure(Canvas& canvas, const Path& path, const Paint& fill);

  int mode_ = RoundedFrame;
  std::string rollChannel_;
  std::string pitchChannel_;
  int pitchSign_ = 1;
  int rollSign_ = 1;
  bool useThirdChannel_ = false;
  std::string thirdChannel_;

  double roll_ = 0;
  double pitch_ = 0;
  double third_ = 0;
  int rollIndex_ = -1;
  int pitchIndex_ = -1;
  int thirdIndex_ = -1;

  float longSide_ = 0;
  float shortSide_ = 0;
  float margin_ = 0;
  Rect faceSquare_;
  float innerWidth_ = 0;
  float innerHeight_ = 0;
  double pitchScale_ = 0;
  double headingScale_ = 0;
  Rect frameRect_;
  float frameRadius_ = 0;
  Rect labelSampleBounds_;
  // Mode 3: the surface with the round face cut out (the ring of the frame, as one filled path).
  Path ringPath_;
  Point bandStart_[2];
  Point bandEnd_[2];

  Paint framePaint_;
  Paint ringPaint_;
  Paint sideBandPaint_;
  Paint skyPaint_;
  Paint groundPaint_;
  Paint thinPaint_;
  Paint thickPaint_;
  Paint labelPaint_;
  Paint pointerPaint_;
  Paint thirdMinusPaint_;
  Paint thirdPlusPaint_;
};
