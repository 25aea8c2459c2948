#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number text in the device's regional form (QLocale(): its decimal separator, no group
// separators) and in the fixed "." form.
class NumberText {
 public:
  // pattern: a digit placeholder "0", optionally the decimal point "." and one "0" per decimal
  // ("0", "0.0", "0.000"). The empty pattern gives the general form (shortest exact text).
  static std::string Format(double value, std::string_view pattern);
  static std::string Format(double value);
  // Reads a decimal number in the regional form (surrounding spaces allowed); nullopt otherwise.
  static std::optional<double> Parse(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  // The fixed form: "." as decimal point, shortest exact text.
  static std::string FormatInvariant(double value);
  static std::optional<double> ParseInvariant(std::string_view text);

  // Decimals a pattern asks for (-1 for the general form).
  static int DecimalsOf(std::string_view pattern);
};
