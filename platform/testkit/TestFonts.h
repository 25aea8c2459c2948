#pragma once

#include <QByteArray>
#include <QString>

// Fonts for tests, taken by file: which families a machine has, and which one it prefers, varies
// (Type 1 faces, symbol fonts), while the install script always brings DejaVu Sans.
namespace TestFonts {

// The regular and the bold face of DejaVu Sans.
inline constexpr char DejaVuSansFile[] = "DejaVuSans.ttf";
inline constexpr char DejaVuSansBoldFile[] = "DejaVuSans-Bold.ttf";

// The path of an installed font file of that name, searched in the system's font folders; empty
// when there is none.
QString FindFile(const QString& fileName);

// The bytes of a TrueType or OpenType font with its names replaced by `family` (style
// "Regular"): registered as an application font, it is the only face of its family. Empty when
// `font` is no such font.
QByteArray Renamed(const QByteArray& font, const QString& family);

}  // namespace TestFonts
