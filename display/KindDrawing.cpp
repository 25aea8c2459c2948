#include "display/KindDrawing.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayElement.h"
#include "display/DisplayTexts.h"

namespace KindDrawing {

namespace {
constexpr double MaxTextSize = 10000;
}

std::string NumberPlaceholder(int decimals) {
  std::string text = RemoveButtonText;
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

float SafeLength(double length, double limit) {
  if (!std::isfinite(length)) return 0;
  return static_cast<float>(std::clamp(length, -limit, limit));
}

int IndexOf(const std::vector<std::string>& names, const std::string& name) {
  const auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace KindDrawing
