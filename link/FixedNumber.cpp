/*
 * Turns number text into doubles and back with the locale-independent conversions of the standard
 * library. Parse strips blanks and the sign, tries the header's quick path for short plain
 * decimals and leaves the rest to from_chars; both Format overloads write into a stack buffer and
 * return a string made from it.
 */
#include "link/FixedNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::optional<double> FixedNumber::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  // from_chars accepts no leading "+", so the sign is taken off here. A second sign, as in "+-5",
  // then fails the check below.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "inf", "nan" and hexadecimal forms; only decimal digits and "."
  // may start a number here.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
    return std::nullopt;
  }
  if (double quick; ReadPlainDecimal(text, quick)) return negative ? -quick : quick;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // When ptr stops short of the end, text follows the number, so "21.5 C" gives nothing rather
  // than 21.5.
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::string FixedNumber::Format(double value) {
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}

std::string FixedNumber::Format(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 17);
  // A double needs at most 309 digits before the point.
  char buffer[400];
  auto [ptr, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  return std::string(buffer, ptr);
}
