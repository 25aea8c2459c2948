/*
 * Turns computed numbers into sizes, lengths and placeholder texts that drawing code can use, and
 * finds a name's position in a list.
 */
#include "display/KindDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"

namespace KindDrawing {

namespace {
constexpr double MaxTextSize = 10000;
}

std::string NumberPlaceholder(int decimals) {
  std::string text = RemoveButtonText;
  // A negative count is treated as 0 and gives the bare "-".
  const int n = std::clamp(decimals, 0, DisplayElement::MaxDecimals);
  if (n > 0) {
    text += DecimalPoint;
    for (int i = 0; i < n; ++i) text += RemoveButtonText;
  }
  return text;
}

float SafeTextSize(double size) {
  if (!std::isfinite(size) || size <= 0) return 0;
  return static_cast<float>(std::min(size, MaxTextSize));
}

float FittedTextSize(double size, double height) {
  // The argument order matters: std::min returns its first argument when that is NaN, so
  // SafeTextSize still sees it and gives 0.
  return SafeTextSize(std::min(size, height));
}

float SafeLength(double length, double limit) {
  // Infinity becomes 0 too, not the limit. The limit itself must not be negative, as std::clamp
  // needs ordered bounds.
  if (!std::isfinite(length)) return 0;
  return static_cast<float>(std::clamp(length, -limit, limit));
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  if (found == names.end()) return -1;
  const auto index = found - names.begin();
  return index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : -1;
}

}  // namespace KindDrawing
