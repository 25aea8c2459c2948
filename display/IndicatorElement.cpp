/*
 * Draws an artificial horizon that follows heading, roll and pitch, with two optional markers for
 * a third channel. Layout turns the surface size and the mode into scales, rectangles and stroke
 * widths, which the drawing methods then only read. BindSource turns channel names into indices,
 * TakeValues uses them to copy signed values into roll_, pitch_ and third_, and Draw paints from
 * those copies. Draw works from back to front: the moving figures first, inside a rotated canvas,
 * then the frame over their outer parts, then the fixed symbol and the markers. labelPaint_ is
 * shared by the ladder and the heading scale, so each sets its own alignment first.
 */
#include "display/IndicatorElement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "display/DisplayAttributes.h"
#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "link/DataSource.h"
#include "link/IntAttribute.h"
#include "link/SettingsText.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/CanvasView.h"
#include "platform/drawing/NamedColors.h"

namespace {

// An angle to draw with: a value that is no number draws as 0, others within one turn, so the
// rotation of the canvas stays exact and defined whatever an instrument sends.
double DrawnAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  // The remainder keeps the sign of the input: -370 becomes -10, which is the same rotation.
  return std::fmod(degrees, 360.0);
}

// Headings up to this size are used as they come; larger ones are first taken modulo a turn,
// which draws the same scale and keeps the tick number an exact integer.
constexpr double HeadingLimit = 1.0e9;

Paint MakePaint(const Color& color, PaintStyle style, float strokeWidth, bool antialias = true) {
  Paint paint;
  paint.SetColor(color);
  paint.SetStyle(style);
  paint.SetStrokeWidth(strokeWidth);
  paint.SetAntialias(antialias);
  return paint;
}

}  // namespace

// The widths given here to the frame and the ground last only until the first Layout with a
// non-empty surface, which derives them from its size.
IndicatorElement::IndicatorElement(pugi::xml_node settings, PaneContainer& container)
    : DisplayElement(settings, container),
      framePaint_(MakePaint(DefaultFrameColor, PaintStyle::Stroke, 10)),
      ringPaint_(MakePaint(DefaultFrameColor, PaintStyle::Fill, 0)),
      sideBandPaint_(MakePaint(DefaultFrameColor, PaintStyle::Stroke, 10)),
      skyPaint_(MakePaint(SkyColor, PaintStyle::Fill, 0, false)),
      groundPaint_(MakePaint(BlueColor, PaintStyle::Stroke, 0)),
      thinPaint_(MakePaint(DefaultFillColor, PaintStyle::Stroke, 2)),
      thickPaint_(MakePaint(DefaultFillColor, PaintStyle::Stroke, 4)),
      labelPaint_(MakePaint(DefaultFillColor, PaintStyle::Fill, 0, false)),
      pointerPaint_(MakePaint(DefaultTextColor, PaintStyle::StrokeAndFill, 2)),
      thirdMinusPaint_(MakePaint(GreenColor, PaintStyle::StrokeAndFill, 2)),
      thirdPlusPaint_(MakePaint(AlertColor, PaintStyle::StrokeAndFill, 2)) {
  labelPaint_.SetTypeface(ElementTypefaceFamily, CaptionFontStyle);
  labelPaint_.SetTextSize(12);
  canvasView().SetBackgroundColor(SkyColor);
}

void IndicatorElement::ReadKindSettings() {
  // The frame keeps the colour the element had when it was built (applied by now).
  framePaint_.SetColor(frameColor());
  // All three paints take the colour whatever the mode is, and before the mode is read: the early
  // return below would otherwise leave them in the default colour.
  ringPaint_.SetColor(frameColor());
  sideBandPaint_.SetColor(frameColor());

  const pugi::xml_node node = settings();
  // A mode that is no integer ends the reading: every later setting keeps its default.
  const IntAttribute mode = IntAttribute::Read(node, IndicatorModeAttribute);
  if (mode.Unreadable()) return;
  // The number is not limited to the enum. A mode of 7 is kept and drawn like NoFrame, through the
  // default cases of Layout and DrawFrame.
  mode_ = mode.Or(mode_);
  rollChannel_ = node.attribute(RollChannelAttribute).as_string();
  pitchChannel_ = node.attribute(PitchChannelAttribute).as_string();
  // Only the exact text "-1" reverses a sign; a missing attribute or "-2" gives 1. The sign is
  // therefore a pure factor and can never scale the value.
  pitchSign_ = std::string(node.attribute(PitchSignAttribute).as_string()) == "-1" ? -1 : 1;
  rollSign_ = std::string(node.attribute(RollSignAttribute).as_string()) == "-1" ? -1 : 1;
  useThirdChannel_ = ReadFlagSetting(node, UseThirdChannelAttribute);
  thirdChannel_ = node.attribute(ThirdChannelAttribute).as_string();
}

void IndicatorElement::WriteKindSettings() {
  pugi::xml_node node = settings();
  // Without a settings node there is nowhere to write, and the members stay as they are.
  if (!node) return;
  WriteSetting(node, IndicatorModeAttribute, mode_);
  WriteSetting(node, RollChannelAttribute, rollChannel_);
  WriteSetting(node, PitchChannelAttribute, pitchChannel_);
  WriteSetting(node, PitchSignAttribute, pitchSign_);
  WriteSetting(node, RollSignAttribute, rollSign_);
  WriteSetting(node, ThirdChannelAttribute, thirdChannel_);
  WriteSetting(node, UseThirdChannelAttribute, FlagText(useThirdChannel_));
}

// An empty surface returns before anything is changed, so the figures of the last real size stay
// in place. The mode decides the inner size, from which both scales follow, so a changed mode
// shows fully only after another Layout.
void IndicatorElement::Layout() {
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  if (w <= 0 || h <= 0) return;
  DisplayElement::Layout();
  longSide_ = std::max(w, h);
  shortSide_ = std::min(w, h);
  margin_ = 0.1f * shortSide_;
  labelPaint_.SetTextSize(KindDrawing::FittedTextSize(textSize() * 0.3 * textScale(), h));
  // Measured after the text size is set, since the ladder uses this width to place the labels on
  // its left side.
  labelPaint_.MeasureText(LadderLabelSample, &labelSampleBounds_);
  // Draw puts the centre of this stroke one long side below the horizon, so its upper edge lies
  // exactly on the horizon.
  groundPaint_.SetStrokeWidth(2 * longSide_);
  const float side = 0.9f * shortSide_;
  faceSquare_ = Rect::FromXywh((w - side) / 2, (h - side) / 2, side, side);

  innerWidth_ = w;
  innerHeight_ = h;
  Rect frame = Rect::FromLtrb(0, 0, w, h);
  switch (mode_) {
    case RoundedFrame:
      // The frame's stroke is margin_ wide and centred on the edge, so half of it reaches inwards
      // on each side: together one margin.
      innerWidth_ = w - margin_;
      innerHeight_ = h - margin_;
      break;
    case SquareFrame: {
      frame = Rect::FromXywh((w - shortSide_) / 2, (h - shortSide_) / 2, shortSide_, shortSide_);
      sideBandPaint_.SetStrokeWidth(longSide_ - shortSide_);
      // The two bands cover the strips between the centred square and the element's edges.
      const float d = (w - h) / 2;
      // Each band is centred on an outer edge of the surface and half of it falls outside. For 300
      // x 200, d is 50 and the square runs from x = 50 to 250; the bands are 100 wide, centred on
      // x = 0 and x = 300, and so end at the square. In a tall element d is negative and the same
      // sums give y = 0 and y = h.
      if (d > 0) {
        bandStart_[0] = {frame.left - d, frame.top};
        bandEnd_[0] = {frame.left - d, frame.top + h};
        bandStart_[1] = {frame.right + d, frame.top};
        bandEnd_[1] = {frame.right + d, frame.top + h};
      } else {
        bandStart_[0] = {frame.left, frame.top + d};
        bandEnd_[0] = {frame.left + w, frame.top + d};
        bandStart_[1] = {frame.left, frame.bottom - d};
        bandEnd_[1] = {frame.left + w, frame.bottom - d};
      }
      innerWidth_ = innerHeight_ = shortSide_ - margin_;
      break;
    }
    case RoundFace: {
      innerWidth_ = innerHeight_ = shortSide_ - margin_;
      // Everything outside the face of radius (shortSide - margin) / 2: the surface traced one
      // way and the face the other, so the winding fill leaves the face open.
      const float radius = (shortSide_ - margin_) / 2;
      ringPath_.Reset();
      ringPath_.MoveTo(0, 0);
      ringPath_.LineTo(w, 0);
      ringPath_.LineTo(w, h);
      ringPath_.LineTo(0, h);
      ringPath_.Close();
      ringPath_.AddArc(
          Rect::FromLtrb(w / 2 - radius, h / 2 - radius, w / 2 + radius, h / 2 + radius), 0, -360);
      ringPath_.Close();
      break;
    }
    default:
      break;
  }
  // Pixels per degree. An inner height of 180 gives 180 / 30 * 0.5 = 3, so a pitch of 30 moves the
  // horizon by 90, half that height.
  pitchScale_ = innerHeight_ / pitchRange * 0.5;
  headingScale_ = innerWidth_ / headingRange;
  framePaint_.SetStrokeWidth(margin_);
  frameRect_ = frame;
  frameRadius_ = margin_;
}

// Looks the names up once, so that TakeValues needs no text search. A name that is not found gives
// -1, as does a third channel that is switched off; a changed name or switch takes effect here
// only at the next binding.
void IndicatorElement::BindSource(DataSource& source) {
  if (this->source() != &source) return;
  const std::vector<std::string>& names = source.names();
  rollIndex_ = KindDrawing::IndexOf(names, rollChannel_);
  pitchIndex_ = KindDrawing::IndexOf(names, pitchChannel_);
  thirdIndex_ = useThirdChannel_ ? KindDrawing::IndexOf(names, thirdChannel_) : -1;
  DisplayElement::BindSource(source);
}

void IndicatorElement::TakeValues(DataSource& source) {
  if (this->source() != &source) return;
  const std::vector<double>& values = source.values();
  // An index comes from the list of names, while the values are a separate list that may be
  // shorter. A channel without a value keeps its last one.
  const auto valid = [&](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size();
  };
  // The sign is applied on taking, so roll_ is already signed and a changed sign shows with the
  // next values.
  if (valid(rollIndex_)) roll_ = values[static_cast<std::size_t>(rollIndex_)] * rollSign_;
  if (valid(pitchIndex_)) pitch_ = values[static_cast<std::size_t>(pitchIndex_)] * pitchSign_;
  if (valid(thirdIndex_)) third_ = values[static_cast<std::size_t>(thirdIndex_)];
  DisplayElement::TakeValues(source);
}

int IndicatorElement::HeadingLabel(long long k, int j) {
  const long long label = (k - j) * 10 + static_cast<long long>(headingRange);
  // The second remainder is for negative labels: k = -4 and j = 6 give -10, which becomes 350.
  return static_cast<int>(((label % 360) + 360) % 360);
}

void IndicatorElement::Draw(Canvas& canvas) {
  DisplayElement::Draw(canvas);
  const auto w = static_cast<float>(ImageWidth());
  const auto h = static_cast<float>(ImageHeight());
  canvas.DrawPaint(skyPaint_);

  const double roll = DrawnAngle(roll_);
  const double third = DrawnAngle(third_);
  // Beyond four long sides every figure that moves with the horizon is off the surface, so the
  // offset is bounded without changing the picture.
  const double limit = 4.0 * longSide_;
  // Canvas y grows downwards, so a positive pitch lowers the horizon: at 3 pixels per degree, a
  // pitch of 10 moves it down by 30.
  const double pitchOffset =
      std::isfinite(pitch_) ? std::clamp(pitchScale_ * pitch_, -limit, limit) : 0;
  const auto horizonY = static_cast<float>(h / 2 + pitchOffset);

  // The roll applies only up to Restore; the frame and the symbol must be drawn after it to stay
  // upright.
  canvas.Save();
  canvas.RotateDegrees(static_cast<float>(roll), w / 2, h / 2);
  canvas.DrawLine(-w, horizonY + longSide_, 2 * w, horizonY + longSide_, groundPaint_);
  canvas.DrawLine(-w, horizonY, 2 * w, horizonY, thickPaint_);
  DrawPitchLadder(canvas, horizonY);
  DrawHeadingScale(canvas, horizonY);
  DrawRollScale(canvas);
  canvas.Restore();

  DrawFrame(canvas);
  DrawSymbol(canvas);
  // The rotation is gone by now, so the markers get the roll as an argument and apply it
  // themselves.
  if (useThirdChannel_) DrawThirdMarkers(canvas, roll, third);
}

void IndicatorElement::DrawPitchLadder(Canvas& canvas, float horizonY) {
  const float w = static_cast<float>(ImageWidth());
  const float halfLength = innerWidth_ / 15;
  // DrawHeadingScale leaves the shared paint centred, so the alignment is set again for each
  // drawing.
  labelPaint_.SetTextAlign(TextAlign::Left);
  const float labelLift = labelPaint_.textSize() / 3;
  for (int i = -4; i <= 4; ++i) {
    // The horizon line already stands at 0.
    if (i == 0) continue;
    const auto y = static_cast<float>(horizonY + pitchScale_ * 10 * i);
    canvas.DrawLine(w / 2 - halfLength, y, w / 2 + halfLength, y, thickPaint_);
    const std::string label = std::to_string(std::abs(10 * i));
    // Left-aligned text starts one sample width further out, so that it ends about 5 pixels before
    // the line.
    canvas.DrawText(label, w / 2 - halfLength - 5 - labelSampleBounds_.Width(), y + labelLift,
                    labelPaint_);
    canvas.DrawText(label, w / 2 + halfLength + 5, y + labelLift, labelPaint_);
  }
  for (int i = -4; i <= 4; ++i) {
    // Half steps from -35 to 45 degrees; i = 0 is needed here, as it gives the line at 5.
    const auto y = static_cast<float>(horizonY + pitchScale_ * (10 * i + 5));
    canvas.DrawLine(w / 2 - halfLength / 2, y, w / 2 + halfLength / 2, y, thinPaint_);
  }
}

// Ticks are counted leftwards from the right edge, which stands for heading + 45. For heading 0,
// start is -45, k is -4 and offset is -5; tick j = 5 then lies 45 degrees left of the edge, in the
// centre, and its label is (-4 - 5) * 10 + 90 = 0.
void IndicatorElement::DrawHeadingScale(Canvas& canvas, float horizonY) {
  const float w = static_cast<float>(ImageWidth());
  const float tickLength = innerHeight_ / 30;
  double heading = std::isfinite(value()) ? value() : 0;
  if (std::fabs(heading) > HeadingLimit) heading = std::fmod(heading, 360.0);
  const double start = heading - headingRange / 2;
  const auto k = static_cast<long long>(start / 10);  // truncates toward zero
  const double offset = start - 10.0 * static_cast<double>(k);
  const float right = (w - innerWidth_) / 2 + innerWidth_;
  labelPaint_.SetTextAlign(TextAlign::Center);
  const float labelY = horizonY + tickLength + labelPaint_.textSize();
  // Truncation leaves offset between -10 and 10, so the loop runs past both ends of the 90 degrees
  // to leave no gap there.
  const int last = static_cast<int>(headingRange) / 10 + 2;
  for (int j = -2; j <= last; ++j) {
    const auto x = static_cast<float>(right - (offset + 10.0 * j) * headingScale_);
    canvas.DrawLine(x, horizonY, x, horizonY + tickLength, thinPaint_);
    canvas.DrawText(std::to_string(HeadingLabel(k, j)), x, labelY, labelPaint_);
  }
}

void IndicatorElement::DrawRollScale(Canvas& canvas) {
  const float w = static_cast<float>(ImageWidth());
  const float h = static_cast<float>(ImageHeight());
  Path arc;
  // The 80 degrees are centred on 270, the top of the circle, and so match the ticks from -40 to
  // 40.
  arc.AddArc(faceSquare_, 230, 80);
  canvas.DrawPath(arc, thickPaint_);
  const float tickLength = h / 25;
  const float top = faceSquare_.top;
  canvas.Save();
  canvas.RotateDegrees(-50, w / 2, h / 2);
  // The turns add up: from -50, the step before each line gives -40 first and 40 last. The inner
  // Save and Restore bring back the roll rotation.
  for (int i = -4; i <= 4; ++i) {
    canvas.RotateDegrees(10, w / 2, h / 2);
    canvas.DrawLine(w / 2, top, w / 2, top + tickLength, thinPaint_);
  }
  canvas.Restore();
}

void IndicatorElement::DrawFrame(Canvas& canvas) {
  switch (mode_) {
    case RoundedFrame:
      canvas.DrawRoundRect(frameRect_, frameRadius_, frameRadius_, framePaint_);
      break;
    case SquareFrame:
      canvas.DrawRoundRect(frameRect_, frameRadius_, frameRadius_, framePaint_);
      // A square surface leaves no strips: a band of width 0 would draw as a hairline.
      if (sideBandPaint_.strokeWidth() > 0) {
        for (int i = 0; i < 2; ++i) {
          canvas.DrawLine(bandStart_[i].x, bandStart_[i].y, bandEnd_[i].x, bandEnd_[i].y,
                          sideBandPaint_);
        }
      }
      break;
    case RoundFace:
      // The ring from the face's edge to beyond the surface's corners; filled as one path, which
      // covers the same pixels as a circle stroked that wide and costs far less.
      canvas.DrawPath(ringPath_, ringPaint_);
      break;
    default:
      break;
  }
}

void IndicatorElement::DrawFigure(Canvas& canvas, const Path& path, const Paint& fill) {
  canvas.DrawPath(path, fill);
  canvas.DrawPath(path, thinPaint_);
}

// Everything is sized from the text size, not from the surface: a text size of 40 gives a = 12 and
// b = 6. The pointer's tip touches the roll scale's arc from inside.
void IndicatorElement::DrawSymbol(Canvas& canvas) {
  const float w = static_cast<float>(ImageWidth());
  const float h = static_cast<float>(ImageHeight());
  const float top = faceSquare_.top;
  const float a = KindDrawing::SafeTextSize(textSize() * 0.3);
  const float b = a / 2;
  Path pointer;
  pointer.MoveTo(w / 2, top);
  pointer.LineTo((w + b) / 2, top + a);
  pointer.LineTo((w - b) / 2, top + a);
  pointer.Close();
  DrawFigure(canvas, pointer, pointerPaint_);

  const Rect centre = Rect::FromXywh(w / 2 - b / 2, h / 2 - b / 2, b, b);
  canvas.DrawRect(centre, pointerPaint_);
  canvas.DrawRect(centre, thinPaint_);

  // One outline serves both wings, mirrored by the sign of side. With b = 6 a wing runs from 18 to
  // 48 pixels off the centre, and its inner leg ends 15 below it.
  for (const float side : {1.0f, -1.0f}) {
    const auto x = [&](float units) { return w / 2 + side * units * b; };
    Path wing;
    wing.MoveTo(x(3), h / 2 - b / 2);
    wing.LineTo(x(8), h / 2 - b / 2);
    wing.LineTo(x(8), h / 2 + b / 2);
    wing.LineTo(x(4), h / 2 + b / 2);
    wing.LineTo(x(4), h / 2 + 2.5f * b);
    wing.LineTo(x(3), h / 2 + 2.5f * b);
    wing.Close();
    DrawFigure(canvas, wing, pointerPaint_);
  }
}

void IndicatorElement::DrawThirdMarkers(Canvas& canvas, double roll, double third) {
  const float w = static_cast<float>(ImageWidth());
  const float h = static_cast<float>(ImageHeight());
  const float top = faceSquare_.top;
  const float a = KindDrawing::SafeTextSize(textSize() * 0.3);
  const float b = a / 2;
  Path marker;
  // The tip touches the arc from outside, opposite the roll pointer.
  marker.MoveTo(w / 2, top);
  marker.LineTo((w + b) / 2, top - a);
  marker.LineTo((w - b) / 2, top - a);
  marker.Close();
  canvas.Save();
  canvas.RotateDegrees(static_cast<float>(third + roll), w / 2, h / 2);
  DrawFigure(canvas, marker, thirdPlusPaint_);
  // Turning back by twice the angle leaves roll - third. With roll 10 and third 20 the markers
  // stand at 30 and -10, 20 to either side of the scale's turned middle.
  canvas.RotateDegrees(static_cast<float>(-2 * third), w / 2, h / 2);
  DrawFigure(canvas, marker, thirdMinusPaint_);
  canvas.Restore();
}
