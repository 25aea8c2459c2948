#pragma once

#include <string>
#include <vector>

// Small rules that several element kinds share.
namespace KindDrawing {

// The empty-value placeholder of a number with `decimals` decimals: "-", or "-." and one "-"
// per decimal.
std::string NumberPlaceholder(int decimals);

// A text size from a computed one: what is not a finite number becomes 0 and sizes are capped,
// so a scale read from a file can never reach an undefined conversion further down.
float SafeTextSize(double size);

// SafeTextSize, and never taller than `height`: an element cannot show a larger text, and the
// glyph images of a larger one would cost memory without bound.
float FittedTextSize(double size, double height);

// A length scaled by a factor read from a file: what is not finite becomes 0, and the result is
// kept within `limit` either way, so no drawing call gets a coordinate far beyond any surface.
float SafeLength(double length, double limit);

// The position of `name` in `names` (the first one), or -1 (also past what an int holds).
int IndexOf(const std::vector<std::string>& names, const std::string& name);

}  // namespace KindDrawing
