/*
 * Turns the element's value into the large text of a tile. OnValueChanged picks one formatter by
 * kind; each reads value(), sets the text and falls back to the placeholder when the value cannot
 * be shown. Both clock kinds end in FormatClock, which expects an integer whose decimal pairs are
 * hours, minutes and seconds, so FormatSeconds first packs its parts into that form.
 */
#include "display/ValueTileElement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/DisplayTexts.h"
#include "display/KindDrawing.h"
#include "platform/controls/NumberText.h"

namespace {

// Beyond this many units no clock text is made: the integers of the clock stay exact and far
// from overflow.
constexpr double kClockLimit = 1.0e15;

}  // namespace

ValueTileElement::ValueTileElement(pugi::xml_node settings, PaneContainer& container)
    : TileElement(settings, container) {
  ApplyTextColor();
}

std::string ValueTileElement::Placeholder() const {
  if (kind() == PackedClockKind || kind() == SecondsClockKind) {
    return std::string(RemoveButtonText) + ClockPlaceholderTail;
  }
  return KindDrawing::NumberPlaceholder(ClampedDecimals());
}

QRect ValueTileElement::ValueArea() const {
  const int top = std::max(tile().valueTop(), 0);
  // Both limits are cut to the surface, so the area never names rows outside the image.
  const int bottom = std::min(tile().valueBottom(), static_cast<int>(ImageHeight()));
  // Before a layout the rows are unknown: the whole surface.
  if (bottom <= top) return QRect();
  return QRect(0, top, static_cast<int>(ImageWidth()), bottom - top);
}

void ValueTileElement::OnNoValue() {
  SetText(Placeholder());
}

void ValueTileElement::OnValueChanged() {
  if (kind() == PackedClockKind) {
    FormatPackedClock();
  } else if (kind() == SecondsClockKind) {
    FormatSeconds();
  } else {
    FormatNumber();
  }
}

const std::string& ValueTileElement::FormatNumber() {
  if (!std::isfinite(value())) {
    SetText(Placeholder());
  } else {
    SetText(NumberText::Format(value(), numberFormat()));
  }
  return text();
}

// The sign is taken off first, because / and % would leave it on every part. With hours, 12345
// splits into 1, 23 and 45; without them, everything above the last pair counts as minutes, so
// 12345 gives 123 and 45.
std::string ValueTileElement::FormatClock(long long packed, bool withHours) {
  const bool negative = packed < 0;
  const long long magnitude = negative ? -packed : packed;
  const auto twoDigits = [](long long n) {
    std::string digits = std::to_string(n);
    return digits.size() < 2 ? "0" + digits : digits;
  };
  std::string text = negative ? "-" : "";
  if (withHours) {
    text += std::to_string(magnitude / 10000) + ClockSeparator + twoDigits(magnitude / 100 % 100) +
            ClockSeparator + twoDigits(magnitude % 100);
  } else {
    text += std::to_string(magnitude / 100) + ClockSeparator + twoDigits(magnitude % 100);
  }
  return text;
}

const std::string& ValueTileElement::FormatPackedClock() {
  const double packed = value();
  // Tested before the rounding, since llround has no defined result for a number that long long
  // cannot hold.
  if (!std::isfinite(packed) || std::fabs(packed) >= kClockLimit) {
    SetText(Placeholder());
    return text();
  }
  // The pattern rounds to a whole number, halves away from zero.
  const auto n = static_cast<long long>(std::llround(packed));
  SetText(FormatClock(n, packed >= 10000));
  return text();
}

const std::string& ValueTileElement::FormatSeconds() {
  const double seconds = value();
  if (!std::isfinite(seconds) || std::fabs(seconds) >= kClockLimit) {
    SetText(Placeholder());
    return text();
  }
  // 3725.9 gives 62 minutes, 1 hour, minute 2 of the hour and 5 seconds, packed as 10205.
  // Fractions of a second are cut off, not rounded. For -75 the minutes are -1 and the seconds
  // -15; both carry the sign, so they pack to -115 and the text shows one minus.
  const auto minutes = static_cast<long long>(seconds / 60);  // truncates toward zero
  const long long hours = minutes / 60;
  const auto secs = static_cast<long long>(seconds - static_cast<double>(minutes) * 60);
  const long long minuteOfHour = minutes - hours * 60;
  if (hours > 0) {
    SetText(FormatClock(hours * 10000 + minuteOfHour * 100 + secs, true));
  } else {
    SetText(FormatClock(minuteOfHour * 100 + secs, false));
  }
  return text();
}
