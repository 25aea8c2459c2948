#pragma once

#include <string>
#include <string_view>

#include <QColor>

// The toolkit's colour: alpha, red, green and blue as fractions 0 to 1, or "no colour".
// Its text form is "#AARRGGBB"; see FromHex for what reading accepts.
class Color {
 public:
  // No colour.
  constexpr Color() = default;
  constexpr Color(double red, double green, double blue, double alpha = 1.0)
      : a_(alpha), r_(red), g_(green), b_(blue), none_(false) {}

  static constexpr Color None() { return Color(); }
  // Channels 0 to 255.
  static constexpr Color FromRgba(int red, int green, int blue, int alpha = 255) {
    return Color(red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
  }
  // Reads an optional "#" then 3 (RGB), 4 (ARGB), 6 (RRGGBB) or 8 (AARRGGBB) hex digits, case
  // insensitive; a non-hex character counts as 0; any other length gives None().
  static Color FromHex(std::string_view text);
  static Color FromQColor(const QColor& color);

  bool IsNone() const { return none_; }
  double A() const { return a_; }
  double R() const { return r_; }
  double G() const { return g_; }
  double B() const { return b_; }
  // A channel as 0 to 255, rounded to nearest (0 for None()).
  int Alpha8() const;
  int Red8() const;
  int Green8() const;
  int Blue8() const;

  Color WithAlpha(double alpha) const;
  // "#AARRGGBB" in upper case; the empty text for None(), which reads back as "unchanged" where
  // settings treat an empty colour text so.
  std::string ToHex() const;
  // None() becomes a fully transparent colour.
  QColor ToQColor() const;

  friend constexpr bool operator==(const Color& x, const Color& y) {
    return x.none_ == y.none_ &&
           (x.none_ || (x.a_ == y.a_ && x.r_ == y.r_ && x.g_ == y.g_ && x.b_ == y.b_));
  }

 private:
  double a_ = 0;
  double r_ = 0;
  double g_ = 0;
  double b_ = 0;
  bool none_ = true;
};
