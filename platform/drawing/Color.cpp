/*
 * Converts colours between hex text, 8-bit channels, QColor and the stored fractions. Reading goes
 * from digits through FromRgba to fractions; writing goes back through To8, so ToHex and ToQColor
 * round alike. The "no colour" state is checked before the channels are used.
 */
#include "platform/drawing/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

int Pair(std::string_view text, size_t at) {
  return HexDigit(text[at]) * 16 + HexDigit(text[at + 1]);
}

int Single(std::string_view text, size_t at) {
  // Doubles the digit, as 17 is 16 + 1: "A" gives 10 * 17 = 170, the same as "AA".
  return HexDigit(text[at]) * 17;
}

int To8(double fraction) {
  // Fractions outside 0 to 1 are stored as given and limited only here; 0.5 gives 127.5, which
  // rounds to 128.
  return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

}  // namespace

Color Color::FromHex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  switch (text.size()) {
    case 3:
      return FromRgba(Single(text, 0), Single(text, 1), Single(text, 2));
    case 4:
      // Alpha comes first in the text but last in FromRgba's parameters.
      return FromRgba(Single(text, 1), Single(text, 2), Single(text, 3), Single(text, 0));
    case 6:
      return FromRgba(Pair(text, 0), Pair(text, 2), Pair(text, 4));
    case 8:
      return FromRgba(Pair(text, 2), Pair(text, 4), Pair(text, 6), Pair(text, 0));
    default:
      return None();
  }
}

Color Color::FromQColor(const QColor& color) {
  if (!color.isValid()) return None();
  return Color(color.redF(), color.greenF(), color.blueF(), color.alphaF());
}

int Color::Alpha8() const {
  return none_ ? 0 : To8(a_);
}
int Color::Red8() const {
  return none_ ? 0 : To8(r_);
}
int Color::Green8() const {
  return none_ ? 0 : To8(g_);
}
int Color::Blue8() const {
  return none_ ? 0 : To8(b_);
}

Color Color::WithAlpha(double alpha) const {
  if (none_) return *this;
  return Color(r_, g_, b_, alpha);
}

std::string Color::ToHex() const {
  if (none_) return {};
  // "#", eight digits and the closing null.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Alpha8(), Red8(), Green8(), Blue8());
  return text;
}

QColor Color::ToQColor() const {
  if (none_) return QColor(0, 0, 0, 0);
  return QColor(Red8(), Green8(), Blue8(), Alpha8());
}
