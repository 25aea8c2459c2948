#pragma once

#include <string>

#include "display/TileElement.h"
#include "platform/drawing/Geometry.h"
#include "platform/drawing/Paint.h"

// The display element of type codes 0, 1, 2 and every code no other kind claims: its caption in
// small text at the top left and one value in large text centred below. Code 0 (and the others)
// shows a number with the element's decimals, PackedClockKind a packed h/m/s integer as a clock,
// SecondsClockKind a number of seconds as a clock.
class ValueTileElement : public TileElement {
  Q_OBJECT
 public:
  static constexpr int NumberKind = 0;
  static constexpr int PackedClockKind = 1;
  static constexpr int SecondsClockKind = 2;

  ValueTileElement(pugi::xml_node settings, PaneContainer& container);

  void OnValueChanged() override;
  void OnNoValue() override;
  // A value changes only the value text, so only its rows are drawn again.
  QRect ValueArea() const override;

  // Each sets text() from value() and returns it. Values that no clock or pattern can show
  // (not finite, or beyond what the clock's integer holds) give the empty-value placeholder.
  const std::string& FormatNumber();
  const std::string& FormatPackedClock();
  const std::string& FormatSeconds();

  // The empty-value placeholder of this element's kind and decimals.
  std::string Placeholder() const;
  // A packed clock integer as text: LongClockPattern or ShortClockPattern.
  static std::string FormatClock(long long packed, bool withHours);

  const Paint& captionPaint() const { return tile().captionPaint(); }
  const Paint& valuePaint() const { return tile().valuePaint(); }
  Point captionPosition() const { return tile().captionPosition(); }
  Point valuePosition() const { return tile().valuePosition(); }
};
