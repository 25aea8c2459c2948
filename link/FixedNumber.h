#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number text exchanged with instruments and in files: "." as the decimal separator, no group
// separator, never the locale's conventions.
class FixedNumber {
 public:
  // A decimal floating-point number filling the whole text: optional surrounding white space,
  // an optional sign, digits with at most one ".", an optional exponent. Infinities, NaN, numbers
  // out of the range of double and texts with anything else (a unit, a ",") are no numbers.
  static std::optional<double> Parse(std::string_view text);
  // Parse, or 0 when the text is no number.
  static double Read(std::string_view text);
  // The shortest text that reads back as the same double ("21.5", "-0.001", "1e+300").
  static std::string Format(double value);
  // Fixed-point text with `decimals` digits after "." (0 to 17; clamped), rounded
  // from the exact binary value as printf does; no exponent.
  static std::string Format(double value, int decimals);
};
