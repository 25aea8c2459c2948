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

// Exact powers of ten that a double holds.
constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Instruments send short plain decimals ("21.5", "1013"); those are read here without the
// general parser. With at most 15 digits the digits form an exact integer below 2^53, and one
// division by an exact power of ten rounds correctly. Anything else is left to from_chars.
std::optional<double> ParsePlainDecimal(std::string_view text) {
  if (text.size() > 16) return std::nullopt;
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
      return std::nullopt;
    }
  }
  if (count == 0 || count > 15) return std::nullopt;
  double value = static_cast<double>(digits);
  return decimals > 0 ? value / PowersOfTen[decimals] : value;
}

}  // namespace

std::optional<double> FixedNumber::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars would also take "inf", "nan" and hexadecimal forms; only decimal digits and "."
  // may start a number here.
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
    return std::nullopt;
  }
  if (auto quick = ParsePlainDecimal(text)) return negative ? -*quick : *quick;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

double FixedNumber::Read(std::string_view text) {
  return Parse(text).value_or(0.0);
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
