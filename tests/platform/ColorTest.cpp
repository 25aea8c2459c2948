/*
 * Fixes how a colour is read from hex text, how it is written back and how it maps to QColor.
 * Reading is covered by a table of texts run through one parameterized test; the single tests add
 * rounding, the round trip, the separate "none" state and the named colours that other code
 * depends on. Text puts alpha first, while the constructor and FromRgba take it last.
 */
#include "platform/drawing/Color.h"

#include <gtest/gtest.h>

#include "platform/drawing/NamedColors.h"

namespace {

// One text and the bytes it must give. When none is set the channel numbers are not compared.
struct HexCase {
  const char* text;
  bool none;
  int a, r, g, b;
};

class ColorHexTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorHexTest, ReadsTheForm) {
  const HexCase& c = GetParam();
  Color color = Color::FromHex(c.text);
  ASSERT_EQ(color.IsNone(), c.none) << c.text;
  if (c.none) return;
  EXPECT_EQ(color.Alpha8(), c.a) << c.text;
  EXPECT_EQ(color.Red8(), c.r) << c.text;
  EXPECT_EQ(color.Green8(), c.g) << c.text;
  EXPECT_EQ(color.Blue8(), c.b) << c.text;
}

// Three or four digits are doubled each: "#f0a" gives FF 00 AA with full alpha, and in "8f0a" the
// leading 8 becomes alpha 0x88. In "##123" one "#" is dropped and the other stays as the first of
// four digits; not being a hex digit it counts as 0, hence alpha 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, ColorHexTest,
    ::testing::Values(HexCase{"#FF102030", false, 255, 0x10, 0x20, 0x30},
                      HexCase{"80102030", false, 0x80, 0x10, 0x20, 0x30},
                      HexCase{"#abcdef", false, 255, 0xAB, 0xCD, 0xEF},
                      HexCase{"#ABCDEF", false, 255, 0xAB, 0xCD, 0xEF},
                      HexCase{"#f0a", false, 255, 0xFF, 0x00, 0xAA},
                      HexCase{"8f0a", false, 0x88, 0xFF, 0x00, 0xAA},
                      // A character that is not a hex digit counts as 0.
                      HexCase{"#GG112233", false, 0, 0x11, 0x22, 0x33},
                      HexCase{"#1z3", false, 255, 0x11, 0x00, 0x33},
                      // Any other length is no colour; only one "#" is optional.
                      HexCase{"", true, 0, 0, 0, 0}, HexCase{"#", true, 0, 0, 0, 0},
                      HexCase{"#12", true, 0, 0, 0, 0}, HexCase{"#12345", true, 0, 0, 0, 0},
                      HexCase{"#1234567", true, 0, 0, 0, 0},
                      HexCase{"#123456789", true, 0, 0, 0, 0},
                      HexCase{"##123", false, 0, 0x11, 0x22, 0x33}));

TEST(ColorTest, WritesAlphaFirstInUpperCase) {
  // The last argument, 0x7F, moves to the front of the text.
  EXPECT_EQ(Color::FromRgba(0x12, 0xAB, 0x00, 0x7F).ToHex(), "#7F12AB00");
  EXPECT_EQ(Color(1, 0, 0).ToHex(), "#FFFF0000");
  EXPECT_EQ(Color::None().ToHex(), "");
}

TEST(ColorTest, FractionsRoundToNearestByte) {
  // 0.5 * 255 is 127.5 and rounds up to 0x80, 0.499 * 255 is 127.2 and gives 0x7F, and 0.002 * 255
  // is 0.51 and gives 1.
  EXPECT_EQ(Color(0.5, 0.499, 0.002, 1).ToHex(), "#FF807F01");
  // Out-of-range fractions clamp instead of wrapping around.
  EXPECT_EQ(Color(1.5, -0.5, 0, 1).ToHex(), "#FFFF0000");
}

TEST(ColorTest, TextRoundTripsEveryWrittenColour) {
  for (const Color& c : {Colors::SkyBlue, Colors::Transparent, AlertColor, DefaultFrameColor,
                         Color::FromRgba(1, 2, 3, 4)}) {
    // Text holds one byte per channel, so the comparison is made on the text and on the QColor,
    // not on the fractions.
    Color back = Color::FromHex(c.ToHex());
    EXPECT_EQ(back.ToHex(), c.ToHex());
    EXPECT_EQ(back.ToQColor(), c.ToQColor());
  }
}

TEST(ColorTest, NoneIsTransparentForQtAndEqualOnlyToNone) {
  EXPECT_EQ(Color::None().ToQColor().alpha(), 0);
  EXPECT_EQ(Color::None(), Color());
  // Both have alpha 0 in Qt, so none cannot be recognised from the QColor's alpha; IsNone has to
  // be asked.
  EXPECT_FALSE(Color::None() == Color(0, 0, 0, 0));
  EXPECT_TRUE(Color::FromQColor(QColor()).IsNone());
}

TEST(ColorTest, NamedRolesAreFixedWhereTheAppRelies) {
  EXPECT_EQ(AlertColor.ToHex(), "#FFFF0000");
  EXPECT_EQ(BlueColor.ToHex(), "#FF0000FF");
  EXPECT_EQ(GreenColor, Colors::Green);
  EXPECT_EQ(SkyColor, Colors::SkyBlue);
  // The status line shows DefaultFillColor text on the alert and normal backgrounds, and
  // DefaultTextColor on the message background: each pair must differ.
  EXPECT_FALSE(DefaultFillColor == AlertColor);
  EXPECT_FALSE(DefaultFillColor == NormalStatusColor);
  EXPECT_FALSE(DefaultTextColor == MessageColor);
  EXPECT_FALSE(DefaultFillColor == DefaultTextColor);
}

}  // namespace
