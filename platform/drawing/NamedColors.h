/*
 * Compile-time colour constants in two layers: a table of named colours, and roles that refer to
 * its entries. Code that draws by role follows when that role is pointed at another entry, while a
 * change to a table entry reaches every role built on it.
 */
#pragma once

#include "platform/drawing/Color.h"

// The toolkit's named colours (the usual web colour table, as far as the app needs it).
namespace Colors {
inline constexpr Color Transparent = Color(1, 1, 1, 0);
inline constexpr Color White = Color::FromRgba(255, 255, 255);
inline constexpr Color Black = Color::FromRgba(0, 0, 0);
inline constexpr Color Red = Color::FromRgba(255, 0, 0);
// In the web table Lime is the full green channel (255) and Green only about half of it (128).
inline constexpr Color Lime = Color::FromRgba(0, 255, 0);
inline constexpr Color Green = Color::FromRgba(0, 128, 0);
inline constexpr Color Blue = Color::FromRgba(0, 0, 255);
inline constexpr Color Yellow = Color::FromRgba(255, 255, 0);
inline constexpr Color Orange = Color::FromRgba(255, 165, 0);
inline constexpr Color DarkOrange = Color::FromRgba(255, 140, 0);
inline constexpr Color Purple = Color::FromRgba(128, 0, 128);
inline constexpr Color Magenta = Color::FromRgba(255, 0, 255);
inline constexpr Color Cyan = Color::FromRgba(0, 255, 255);
inline constexpr Color Gray = Color::FromRgba(128, 128, 128);
inline constexpr Color LightGray = Color::FromRgba(211, 211, 211);
// Lighter than Gray despite its name, as in the web table: 169 against 128.
inline constexpr Color DarkGray = Color::FromRgba(169, 169, 169);
inline constexpr Color Silver = Color::FromRgba(192, 192, 192);
inline constexpr Color SkyBlue = Color::FromRgba(135, 206, 235);
inline constexpr Color LightGreen = Color::FromRgba(144, 238, 144);
inline constexpr Color SeaGreen = Color::FromRgba(46, 139, 87);
inline constexpr Color Navy = Color::FromRgba(0, 0, 128);
}  // namespace Colors

// The app's roles, each one of the named colours above and the same everywhere.
inline constexpr Color DefaultFrameColor = Colors::Gray;
inline constexpr Color DefaultFillColor = Colors::Black;
inline constexpr Color DefaultTextColor = Colors::White;
inline constexpr Color AlertColor = Colors::Red;
inline constexpr Color MessageColor = Colors::DarkOrange;
// A pale green, distinct from GreenColor below, which is the darker (0, 128, 0).
inline constexpr Color NormalStatusColor = Colors::LightGreen;
inline constexpr Color GreenColor = Colors::Green;
inline constexpr Color BlueColor = Colors::Blue;
inline constexpr Color SkyColor = Colors::SkyBlue;
