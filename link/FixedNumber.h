#pragma once

#include <cstdint>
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
  // Parse, or 0 when the text is no number. Inline for the plain decimals instruments send, which
  // the codec reads for every value of every list.
  static double Read(std::string_view text) {
    double value;
    return ReadPlainDecimal(text, value) ? value : Parse(text).value_or(0.0);
  }
  // Digits with at most one "." and 1 to 15 digits in all ("21.5", "1013", ".5"), read exactly:
  // the digits form an integer below 2^53, and one division by an exact power of ten rounds
  // correctly. False, with value untouched, for anything else.
  static bool ReadPlainDecimal(std::string_view text, double& value) {
    if (text.empty() || text.size() > 16) return false;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = -1;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        ++count;
        if (decimals >= 0) ++decimals;
      } else if (c == '.' && decimals < 0) {
        decimals = 0;
      } else {
        return false;
      }
    }
    if (count == 0 || count > 15) return false;
    value = static_cast<double>(digits);
    if (decimals > 0) value /= PowersOfTen[decimals];
    return true;
  }
  // The shortest text that reads back as the same double ("21.5", "-0.001", "1e+300").
  static std::string Format(double value);
  // Fixed-point text with `decimals` digits after "." (0 to 17; clamped), rounded
  // from the exact binary value as printf does; no exponent.
  static std::string Format(double value, int decimals);

 private:
  // Exact powers of ten that a double holds.
  static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
