/*
 * Checks how a range element turns stored attributes and incoming values into bounds, threshold
 * bands, a bar length and a bar colour. A test wraps an attribute string in a one-element section,
 * builds it through KindFixture and inspects it as a RangeElement. The tests that feed a source
 * keep a fixed order: the source gets its lists, BindSource looks up the reference channel's
 * position, and TakeValues then reads the numbers. The remaining tests write settings back into
 * the section, copy the element to another kind, or edit its bands directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KindTestKit.h"
#include "display/DisplayTexts.h"
#include "display/HorizontalBarElement.h"
#include "display/RangeElement.h"
#include "display/ValueTileElement.h"
#include "display/VerticalBarElement.h"
#include "platform/controls/NumberText.h"
#include "platform/drawing/NamedColors.h"

namespace {

// A horizontal bar with the given extra attributes, white text on black.
std::string Bar(const std::string& attributes, int decimals = 1) {
  // The element belongs to source 1, so a test that feeds it through a source has to register that
  // source under id 1. Colours are written with alpha first.
  return "<E name=\"v\" kind=\"4\" decimals=\"" + std::to_string(decimals) +
         "\" sourceId=\"1\" textColor=\"#FFFFFFFF\" fillColor=\"#FF000000\" " + attributes + "/>";
}

// Keeps document order, which lets a test compare the positions of the attributes as well as their
// presence.
std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute& a : node.attributes()) names.emplace_back(a.name());
  return names;
}

// An element whose section has none of the range attributes must still be usable: bounds 0 to 100,
// no bands and every option off.
TEST(RangeElementTest, WithoutKindAttributesTheDefaultsHold) {
  KindFixture f(Bar(""));
  f.Build();
  auto& bar = f.As<RangeElement>();
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(bar.minimumText(), ZeroText);
  EXPECT_EQ(bar.maximumText(), DefaultMaximumText);
  EXPECT_FALSE(bar.absolute());
  EXPECT_FALSE(bar.rangeOption());
  EXPECT_FALSE(bar.centred());
  EXPECT_FALSE(bar.percent());
  EXPECT_EQ(bar.thresholdCount(), 0);
  EXPECT_EQ(bar.referenceChannel(), "");
  // No reference channel is known before the first list of names.
  EXPECT_EQ(bar.referenceIndex(), -1);
  EXPECT_EQ(bar.referenceValue(), 0);
  EXPECT_EQ(bar.bandValue(), 0);
}

TEST(RangeElementTest, ReadsEveryKindAttribute) {
  KindFixture f(
      Bar("minimum=\"-20.5\" maximum=\"80\" absolute=\"1\" rangeOption=\"1\" "
          "centred=\"true\" thresholdCount=\"2\" referenceChannel=\"ref\" percent=\"1\" "
          "bandColor1=\"#FFFF0000\" threshold1=\"10.25\" bandColor2=\"\" threshold2=\"\""));
  f.Build();
  auto& bar = f.As<RangeElement>();
  // The stored bound keeps its own precision, while its text is formatted with the element's
  // decimals: with one decimal, 80 is shown as 80.0.
  EXPECT_EQ(bar.minimum(), -20.5);
  EXPECT_EQ(bar.maximum(), 80);
  EXPECT_EQ(bar.minimumText(), "-20.5");
  EXPECT_EQ(bar.maximumText(), "80.0");
  EXPECT_TRUE(bar.absolute());
  EXPECT_TRUE(bar.rangeOption());
  EXPECT_FALSE(bar.centred());  // only "1" is true
  EXPECT_TRUE(bar.percent());
  EXPECT_EQ(bar.referenceChannel(), "ref");
  ASSERT_EQ(bar.thresholdCount(), 2);
  // An empty threshold reads as 0 and does not end the reading, unlike the unreadable text in the
  // next test.
  EXPECT_EQ(bar.thresholds(), (std::vector<double>{10.25, 0}));
  EXPECT_EQ(bar.bandColors()[0], Colors::Red);
  EXPECT_EQ(bar.bandColors()[1], bar.textColor());  // an empty colour is the text colour
}

// One setting that cannot be read, with the number of bands that must remain once the reading has
// stopped.
struct BrokenCase {
  const char* name;
  const char* attributes;
  int bands;
};

// Reading stops quietly at the first bad setting, and a band counts once its colour and threshold
// are both in. With thresholdCount 3, threshold1 "1" and threshold2 "x", one band remains. A bad
// maximum leaves no bands because the bounds are read before them. A missing threshold is not an
// error, so the last case still gets its one band.
TEST(RangeElementTest, AnUnreadableSettingEndsTheReadingWithTheListsInStep) {
  const BrokenCase cases[] = {
      {"unreadable second threshold", "thresholdCount=\"3\" threshold1=\"1\" threshold2=\"x\"", 1},
      {"unreadable first threshold", "thresholdCount=\"2\" threshold1=\"1,5,7\"", 0},
      {"negative count", "thresholdCount=\"-3\" threshold1=\"1\"", 0},
      {"count beyond 16 bits", "thresholdCount=\"40000\"", 0},
      {"count not a number", "thresholdCount=\"two\"", 0},
      {"unreadable maximum", "maximum=\"lots\" thresholdCount=\"1\"", 0},
      {"bands above the count are not read", "thresholdCount=\"1\" threshold2=\"5\"", 1},
  };
  for (const BrokenCase& c : cases) {
    KindFixture f(Bar(c.attributes));
    f.Build();
    auto& bar = f.As<RangeElement>();
    // The count reports the bands really held, not the number the attribute asked for.
    EXPECT_EQ(bar.thresholdCount(), c.bands) << c.name;
    // Thresholds and colours are parallel lists used with the same index, so a half-read band must
    // not leave one longer than the other.
    EXPECT_EQ(bar.thresholds().size(), bar.bandColors().size()) << c.name;
    EXPECT_TRUE(f.host.alerts.empty()) << c.name;
  }
}

// Writing updates an attribute where it already stands and appends the missing ones at the end.
// That is why thresholdCount and threshold5 come before minimum in the expected order. Attributes
// that belong to other kinds, such as stateText1 and mode, must come through unchanged.
TEST(RangeElementTest, WritesItsAttributesInOrderAndLeavesOthersAlone) {
  KindFixture f(
      "<E name=\"v\" kind=\"4\" decimals=\"1\" stateText1=\"Open\" mode=\"3\" "
      "thresholdCount=\"5\" threshold5=\"77\"/>");
  f.Build();
  auto& bar = f.As<RangeElement>();
  // The section asks for five bands, so the list is emptied first to leave exactly the two
  // appended below.
  bar.bands().Clear();
  bar.bands().Append(12.34, Colors::Red);
  // The components are given as red, green, blue, alpha but stored alpha first, so 1, 2, 3, 4 is
  // expected as #04010203.
  bar.bands().Append(-3, Color::FromRgba(1, 2, 3, 4));
  bar.SetMinimum(-1.25);
  bar.SetMaximum(1e6);
  bar.SetAbsolute(true);
  bar.SetCentred(true);
  bar.SetPercent(true);
  bar.SetReferenceChannel("ref");
  bar.WriteKindSettings();
  const pugi::xml_node s = bar.settings();
  const std::vector<std::string> expected = {
      "name",           "kind",       "decimals",         "stateText1", "mode",
      "thresholdCount", "threshold5", "minimum",          "maximum",    "absolute",
      "rangeOption",    "centred",    "referenceChannel", "percent",    "bandColor1",
      "threshold1",     "bandColor2", "threshold2"};
  EXPECT_EQ(AttributeNames(s), expected);
  // The old count of 5 is replaced by the number of bands now held.
  EXPECT_STREQ(s.attribute("thresholdCount").value(), "2");
  EXPECT_STREQ(s.attribute("minimum").value(), "-1.25");
  // Full precision, in the form the reading takes back.
  EXPECT_EQ(NumberText::Parse(s.attribute("maximum").value()), 1e6);
  // Flags are stored as "1" or "0". The reading accepts only "1" as true, so writing the word
  // "true" would lose the option on the next load.
  EXPECT_STREQ(s.attribute("absolute").value(), "1");
  EXPECT_STREQ(s.attribute("rangeOption").value(), "0");
  EXPECT_STREQ(s.attribute("centred").value(), "1");
  EXPECT_STREQ(s.attribute("percent").value(), "1");
  EXPECT_STREQ(s.attribute("referenceChannel").value(), "ref");
  EXPECT_STREQ(s.attribute("bandColor1").value(), "#FFFF0000");
  // Thresholds are stored with full precision, as the bounds; the band above the count stays.
  EXPECT_STREQ(s.attribute("threshold1").value(), "12.34");
  EXPECT_STREQ(s.attribute("bandColor2").value(), "#04010203");
  EXPECT_STREQ(s.attribute("threshold2").value(), "-3");
  EXPECT_STREQ(s.attribute("threshold5").value(), "77");
  EXPECT_STREQ(s.attribute("stateText1").value(), "Open");
  EXPECT_STREQ(s.attribute("mode").value(), "3");
}

// A change of kind carries its settings through the section. The band attributes therefore have to
// survive a stage in which the element is a tile, and be read again by the vertical bar.
TEST(RangeElementTest, ABarTurnedIntoATileAndBackKeepsItsBands) {
  KindFixture f(Bar(""));
  f.Build();
  auto& bar = f.As<RangeElement>();
  bar.AddBand();
  bar.AddBand();
  bar.SetMaximum(250);
  bar.SetRangeOption(true);
  // Puts the edits made in memory into the section before it is copied.
  bar.WriteKindSettings();

  std::unique_ptr<DisplayElement> tile = bar.CopyAsKind(0);
  ASSERT_NE(dynamic_cast<ValueTileElement*>(tile.get()), nullptr);
  EXPECT_STREQ(tile->settings().attribute("kind").value(), "0");
  // The tile writes its own settings here, which must not drop or reset the bar's attributes.
  tile->WriteKindSettings();
  std::unique_ptr<DisplayElement> back = tile->CopyAsKind(VerticalBarElement::TypeCode);
  auto* vertical = dynamic_cast<VerticalBarElement*>(back.get());
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->thresholdCount(), 2);
  // The first band starts at the minimum, 0, and the second 10 above it. The tile stage must not
  // alter either.
  EXPECT_EQ(vertical->thresholds(), (std::vector<double>{0, 10}));
  EXPECT_EQ(vertical->bandColors(), bar.bandColors());
  EXPECT_EQ(vertical->maximum(), 250);
  EXPECT_TRUE(vertical->rangeOption());
  // The original's own section was not touched by the copies.
  EXPECT_STREQ(bar.settings().attribute("kind").value(), "4");
}

TEST(RangeElementTest, AddAndRemoveBands) {
  KindFixture f(Bar("minimum=\"-15\""));
  f.Build();
  auto& bar = f.As<RangeElement>();
  bar.RemoveBand();  // none there: nothing happens
  EXPECT_EQ(bar.thresholdCount(), 0);
  // The first new band takes the minimum as its threshold and each later one adds 10 to the last.
  // From -15 the eighth band lands on -15 + 7 * 10 = 55, with no regard to the maximum of 100.
  for (int i = 0; i < 8; ++i) bar.AddBand();
  ASSERT_EQ(bar.thresholdCount(), 8);
  EXPECT_EQ(bar.thresholds(), (std::vector<double>{-15, -5, 5, 15, 25, 35, 45, 55}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bar.bandColors()[i], ThresholdBands::NewBandColor(i));
  // Removal takes the last band from both lists, so 55 goes and 45 becomes the last threshold.
  bar.RemoveBand();
  EXPECT_EQ(bar.thresholdCount(), 7);
  EXPECT_EQ(bar.bandColors().size(), 7u);
  EXPECT_EQ(bar.thresholds().back(), 45);
}

// The expected result is a length on a track of 200, or -1 when the bounds leave no span to
// measure against.
struct MapCase {
  const char* name;
  const char* attributes;
  double value;
  float expected;
};

// Inside the range the length is the value's share of the span. For bounds -100 and -50, the value
// -75 is 25 of 50, which gives 100 of 200. Values outside are held at 0 or 200.
TEST(RangeElementTest, MapValuePlacesValuesAlongTheBar) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The order of the checks shows in the odd cases. Equal bounds give -1 even though 5 also
  // reaches the upper bound. With minimum 100 and maximum 0, the value 50 lies beyond both bounds,
  // and the upper one wins with the full 200.
  const MapCase cases[] = {
      {"middle", "", 50, 100},
      {"above the range", "", 150, 200},
      {"at the upper bound", "", 100, 200},
      {"at the lower bound", "", 0, 0},
      {"below", "", -5, 0},
      {"no number", "", nan, 0},
      {"equal bounds", "minimum=\"5\" maximum=\"5\"", 5, -1},
      {"magnitude", "absolute=\"1\"", -25, 50},
      {"magnitude also when centred", "absolute=\"1\" centred=\"1\"", -25, 50},
      {"inverted bounds, above both", "minimum=\"100\" maximum=\"0\"", 150, 200},
      {"inverted bounds, between", "minimum=\"100\" maximum=\"0\"", 50, 200},
      {"inverted bounds, below both", "minimum=\"100\" maximum=\"0\"", -1, 0},
      {"negative range", "minimum=\"-100\" maximum=\"-50\"", -75, 100},
  };
  for (const MapCase& c : cases) {
    KindFixture f(Bar(c.attributes));
    f.Build();
    EXPECT_FLOAT_EQ(f.As<RangeElement>().MapValue(c.value, 200), c.expected) << c.name;
  }
}

// A value with the colour the bar must take; white is the text colour, used when no band applies.
struct BandCase {
  const char* name;
  const char* attributes;
  double value;
  Color expected;
};

// A band applies when the compared value is strictly greater than its threshold, and the last band
// that applies gives the colour. The list is not sorted first: 60 passes both 50 and 10, so the
// later band, blue, wins.
TEST(RangeElementTest, TheBarColourFollowsTheBands) {
  const char* twoBands =
      "thresholdCount=\"2\" bandColor1=\"#FFFF0000\" threshold1=\"50\" bandColor2=\"#FF0000FF\" "
      "threshold2=\"80\" ";
  const char* unsorted =
      "thresholdCount=\"2\" bandColor1=\"#FFFF0000\" threshold1=\"50\" bandColor2=\"#FF0000FF\" "
      "threshold2=\"10\" ";
  // With a threshold of -50, comparing the plain value -70 fails while comparing magnitudes, 70
  // against 50, succeeds. This tells the centred modes apart.
  const char* negative = "thresholdCount=\"1\" bandColor1=\"#FFFF0000\" threshold1=\"-50\" ";
  // The joined attribute texts are kept in named strings because the cases hold pointers into
  // them; temporaries would be gone before the loop runs.
  const std::string twoBandsText = twoBands;
  const std::string negativeText = negative;
  const std::string absolute = twoBandsText + "absolute=\"1\"";
  const std::string centredAbsolute = negativeText + "absolute=\"1\" centred=\"1\"";
  const std::string centredOnly = negativeText + "centred=\"1\"";
  const BandCase cases[] = {
      {"below every band", twoBands, 20, Colors::White},
      {"equal to a threshold", twoBands, 50, Colors::White},
      {"just above", twoBands, 50.1, Colors::Red},
      {"above both", twoBands, 81, Colors::Blue},
      {"unsorted: last passing band", unsorted, 60, Colors::Blue},
      {"absolute without centred uses the magnitude", absolute.c_str(), -70, Colors::Red},
      {"centred and absolute compare magnitudes", centredAbsolute.c_str(), -70, Colors::Red},
      {"centred alone compares the value", centredOnly.c_str(), -70, Colors::White},
  };
  for (const BandCase& c : cases) {
    KindFixture f(Bar(c.attributes));
    f.Build();
    auto& bar = f.As<RangeElement>();
    bar.SetValue("", c.value);
    EXPECT_EQ(bar.CurrentBandColor(), c.expected) << c.name;
  }
}

// In percent mode the bounds and thresholds are percentages of the reference value. With a
// reference of 200, a range of 0 to 50 becomes 0 to 100.
TEST(RangeElementTest, PercentModeReadsRangeAndBandsAgainstTheReferenceChannel) {
  KindFixture f(
      Bar("percent=\"1\" referenceChannel=\"ref\" minimum=\"0\" maximum=\"50\" "
          "thresholdCount=\"1\" bandColor1=\"#FFFF0000\" threshold1=\"50\""));
  ListSource& source = f.host.AddSource(1);
  ListSource& other = f.host.AddSource(2);
  f.Build();
  auto& bar = f.As<RangeElement>();
  // The reference channel is third here, hence the index 2 after binding.
  source.SetLists({"v", "x", "ref"}, {120, 0, 200}, {"", "", ""});
  bar.BindSource(other);  // another source's names change nothing
  EXPECT_EQ(bar.referenceIndex(), -1);
  bar.BindSource(source);
  EXPECT_EQ(bar.referenceIndex(), 2);
  // This source also has a channel called ref, so taking its values by mistake would show as a
  // reference of 1.
  other.SetLists({"v", "ref"}, {1, 1}, {"", ""});
  bar.TakeValues(other);
  EXPECT_EQ(bar.referenceValue(), 0);
  bar.TakeValues(source);
  EXPECT_EQ(bar.referenceValue(), 200);
  EXPECT_EQ(bar.value(), 120);
  EXPECT_EQ(bar.LowerBound(), 0);
  EXPECT_EQ(bar.UpperBound(), 100);
  EXPECT_EQ(bar.minimumText(), "0.0");
  EXPECT_EQ(bar.maximumText(), "100.0");
  EXPECT_EQ(bar.CurrentBandColor(), Colors::Red);  // 120 is 60 % of 200
  EXPECT_FLOAT_EQ(bar.MapValue(50, 100), 50);

  // A value by channel name moves only the element's own value.
  bar.SetValue("", 90);
  EXPECT_EQ(bar.referenceValue(), 200);
  EXPECT_EQ(bar.CurrentBandColor(), Colors::White);  // 45 %

  // A reference value of 0: empty span, and the bands compare 0.
  source.SetValues({120, 0, 0}, {"", "", ""});
  bar.TakeValues(source);
  EXPECT_EQ(bar.referenceValue(), 0);
  // Both bounds become 0, since any percentage of 0 is 0, so the result is the same -1 as for
  // equal bounds.
  EXPECT_FLOAT_EQ(bar.MapValue(120, 100), -1);
  EXPECT_EQ(bar.CurrentBandColor(), Colors::White);
}

// Binding again looks the reference up afresh. When the name has gone the index returns to -1, and
// TakeValues then leaves the earlier reference value of 40 alone instead of clearing it.
TEST(RangeElementTest, AMissingReferenceChannelKeepsTheLastReferenceValue) {
  KindFixture f(Bar("percent=\"1\" referenceChannel=\"ref\""));
  ListSource& source = f.host.AddSource(1);
  f.Build();
  auto& bar = f.As<RangeElement>();
  source.SetLists({"v", "ref"}, {1, 40}, {"", ""});
  bar.BindSource(source);
  bar.TakeValues(source);
  EXPECT_EQ(bar.referenceValue(), 40);
  source.SetLists({"v"}, {1}, {""});
  bar.BindSource(source);
  EXPECT_EQ(bar.referenceIndex(), -1);
  bar.TakeValues(source);
  EXPECT_EQ(bar.referenceValue(), 40);
  // Without percent mode no reference is looked up at all.
  bar.SetPercent(false);
  source.SetLists({"v", "ref"}, {1, 40}, {"", ""});
  bar.BindSource(source);
  EXPECT_EQ(bar.referenceIndex(), -1);
}

// The text shows the value with its sign while the band value holds the magnitude, because
// absolute is set. The two decimals shape both the number, -3.14, and the placeholder.
TEST(RangeElementTest, ValuesSetTheTextAndTheBandValue) {
  KindFixture f(Bar("absolute=\"1\"", 2));
  ListSource& source = f.host.AddSource(1);
  f.Build();
  auto& bar = f.As<RangeElement>();
  EXPECT_EQ(bar.text(), "-.--");  // no value yet
  // The source's own text is passed along to show that a bar ignores it and formats the number
  // itself.
  source.SetLists({"v"}, {-3.14159}, {"from the source"});
  bar.BindSource(source);
  bar.TakeValues(source);
  EXPECT_EQ(bar.text(), "-3.14");
  EXPECT_DOUBLE_EQ(bar.bandValue(), 3.14159);
  // No value: the placeholder, and the bar stays where it was.
  source.SetLists({"other"}, {1}, {""});
  bar.BindSource(source);
  bar.TakeValues(source);
  EXPECT_EQ(bar.text(), "-.--");
  EXPECT_DOUBLE_EQ(bar.bandValue(), 3.14159);
  // An infinite value cannot be written as a number, so it gets the placeholder as well.
  bar.SetValue("", std::numeric_limits<double>::infinity());
  EXPECT_EQ(bar.text(), "-.--");
}

}  // namespace
