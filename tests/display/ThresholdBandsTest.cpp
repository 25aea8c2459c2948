/*
 * Checks which colour a value gets from a row of threshold bands, and that the bands' two lists,
 * thresholds and colours, stay equally long through edits. The colour tests build bands in the
 * given order, unsorted included, because position and not size decides which passing band wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "display/DisplayTexts.h"
#include "display/ThresholdBands.h"
#include "platform/drawing/NamedColors.h"

namespace {

// The fallback handed to ColorFor, which comes back when the value passes no band.
const Color Below = Colors::White;
const Color One = Colors::Red;
const Color Two = Colors::Lime;

ThresholdBands Make(const std::vector<double>& thresholds) {
  ThresholdBands bands;
  const Color colors[] = {One, Two, Colors::Blue};
  // Colours are taken by position from an array of three, so a case may list at most three
  // thresholds.
  for (std::size_t i = 0; i < thresholds.size(); ++i) bands.Append(thresholds[i], colors[i]);
  return bands;
}

struct ColorCase {
  const char* name;
  std::vector<double> thresholds;
  double value;
  bool magnitudes;
  Color expected;
};

TEST(ThresholdBandsTest, ColourIsTheLastBandTheValueStrictlyExceeds) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // With {50, 10} and 60 both bands pass and the later one wins. With magnitudes, -70 against -50
  // compares 70 with 50. NaN passes nothing, as every ordered comparison with it is false.
  const ColorCase cases[] = {
      {"no bands", {}, 99, false, Below},
      {"equal to the threshold stays below", {50}, 50, false, Below},
      {"just above reaches the band", {50}, 50.0001, false, One},
      {"equal to the second gives the first", {10, 50}, 50, false, One},
      {"unsorted: the last passing band wins", {50, 10}, 60, false, Two},
      {"unsorted: only the first passes", {10, 50}, 20, false, One},
      {"negative below every band", {-50, 10}, -70, false, Below},
      {"magnitudes: -70 passes -50", {-50}, -70, true, One},
      {"magnitudes: -30 does not pass 50", {50}, -30, true, Below},
      {"magnitudes: equal magnitude stays below", {-50}, 50, true, Below},
      {"no number passes nothing", {-1e300}, nan, false, Below},
      {"no number passes nothing in magnitudes", {0}, nan, true, Below},
  };
  for (const ColorCase& c : cases) {
    EXPECT_EQ(Make(c.thresholds).ColorFor(c.value, c.magnitudes, Below), c.expected) << c.name;
  }
}

TEST(ThresholdBandsTest, NewBandColoursFollowTheirPosition) {
  const Color expected[] = {
      FirstBandColor, Color::FromRgba(0, 255, 0), AlertColor,       BlueColor, MessageColor,
      SixthBandColor, DefaultFrameColor,          DefaultFrameColor};
  // Positions 6 and 7 both give the default frame colour.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ThresholdBands::NewBandColor(i), expected[i]) << i;
}

TEST(ThresholdBandsTest, ListsStayInStepWhateverIsDone) {
  ThresholdBands bands;
  EXPECT_FALSE(bands.RemoveLast());
  // Without bands the argument itself is the new threshold. Once bands exist it no longer counts:
  // the last threshold plus 10 is used, here 2 + 10 = 12.
  EXPECT_EQ(bands.NewBandThreshold(-5), -5);
  bands.Append(1, One);
  bands.Append(2, Two);
  EXPECT_EQ(bands.NewBandThreshold(-5), 12);
  // Two bands have the indexes 0 and 1, so 2 and -1 are refused and change nothing.
  EXPECT_FALSE(bands.SetThreshold(2, 9));
  EXPECT_FALSE(bands.SetColor(-1, Below));
  EXPECT_TRUE(bands.SetThreshold(1, 9));
  EXPECT_TRUE(bands.RemoveLast());
  EXPECT_EQ(bands.thresholds(), std::vector<double>{1});
  EXPECT_EQ(bands.colors().size(), 1u);
  // Three thresholds against two colours are cut to the shorter length, so two removals empty the
  // bands and the third fails.
  bands.Assign({1, 2, 3}, {One, Two});
  EXPECT_EQ(bands.count(), 2);
  EXPECT_EQ(bands.colors().size(), 2u);
  EXPECT_TRUE(bands.RemoveLast());
  EXPECT_TRUE(bands.RemoveLast());
  EXPECT_FALSE(bands.RemoveLast());
  EXPECT_TRUE(bands.empty());
}

}  // namespace
