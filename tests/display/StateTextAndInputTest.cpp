/*
 * Checks two element kinds built from small XML snippets: one turns a value into one of up to ten
 * texts, the other shows it as a number. The tests parse a snippet through a fixture, feed values
 * directly or through a bound source, and compare the shown text, the recorded drawing and the
 * settings written back. Settings are inspected after WriteKindSettings, which puts the element's
 * state into its XML node. Double taps are injected into the canvas, and the fake host records
 * which page they open.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "KindTestKit.h"
#include "display/DisplayTexts.h"
#include "display/InputElement.h"
#include "display/StateTextElement.h"
#include "display/ValueTileElement.h"
#include "platform/drawing/CanvasView.h"

namespace {

// The given attributes follow the fixed ones in a single kind 11 element. Its two decimals matter
// only while there is no value, when the placeholder is "-.--".
std::string StateXml(const std::string& attributes) {
  return "<E name=\"s\" caption=\"Valve\" kind=\"11\" decimals=\"2\" " + attributes + "/>";
}

// The names come in document order, so a comparison with a list also checks the order of writing.
std::vector<std::string> AttributeNames(const pugi::xml_node& node) {
  std::vector<std::string> names;
  for (const pugi::xml_attribute& a : node.attributes()) names.emplace_back(a.name());
  return names;
}

// The value is cut to a whole number and held between the first and last state in use: 1.9 gives
// index 1, "B", and -0.5 gives "A". A fourth text is present although the count is 3, so 57 must
// stop at "C" and not reach "D". NaN counts as the first state, and 1e300 shows that values far
// beyond the range of int are handled too.
TEST(StateTextElementTest, TheValueChoosesTheText) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    const char* text;
  } cases[] = {{-2, "A"},   {0, "A"},   {0.99, "A"}, {1.9, "B"},
               {2, "C"},    {57, "C"},  {-0.5, "A"}, {std::nan(""), "A"},
               {-inf, "A"}, {inf, "C"}, {1e300, "C"}};
  KindFixture f(
      StateXml("stateCount=\"3\" stateText1=\"A\" stateText2=\"B\" stateText3=\"C\" "
               "stateText4=\"D\""));
  f.Build();
  auto& element = f.As<StateTextElement>();
  // The interface is fetched once, before any value arrives, so the description read in the loop
  // has to follow the element's current text.
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&element.canvasView());
  for (const auto& c : cases) {
    // The text delivered with a value is not shown; the number alone picks the state.
    element.SetValue("delivered", c.value);
    EXPECT_EQ(element.text(), c.text) << c.value;
    // What a screen reader hears after the caption.
    EXPECT_EQ(view->text(QAccessible::Description).toStdString(), c.text) << c.value;
  }
  EXPECT_EQ(view->text(QAccessible::Name).toStdString(), "Valve");
}

// The count is passed here as raw input, so the index must stay usable even for zero, negative or
// oversized counts.
TEST(StateTextElementTest, StateIndexStaysWithinTheTexts) {
  for (int count : {-5, 0, 1, 3, 10, 11, 1000}) {
    for (double value : {-1.0, 0.0, 5.5, 9.0, 10.0, 1e12, std::nan("")}) {
      const int index = StateTextElement::StateIndex(value, count);
      EXPECT_GE(index, 0);
      EXPECT_LT(index, StateTextElement::maxStateCount);
    }
  }
  // A count of 57 is limited to the ten texts, and 9.5 is cut to 9, the last valid index.
  EXPECT_EQ(StateTextElement::StateIndex(9.5, 57), 9);
}

TEST(StateTextElementTest, ReadsCountFlagsAndAllTenTexts) {
  // The second text is present but empty, the fourth is missing, and the ninth lies above the
  // count of 4. Empty and missing texts both get the default made of the prefix and their number,
  // while the ninth is read despite the count. Attribute numbers start at 1 and indexes at 0, so
  // stateText9 is index 8.
  KindFixture f(
      StateXml("stateCount=\"4\" displayOnly=\"1\" sendOption=\"1\" stateText1=\"Shut\" "
               "stateText2=\"\" stateText9=\"Nine\""));
  f.Build();
  auto& element = f.As<StateTextElement>();
  EXPECT_EQ(element.stateCount(), 4);
  EXPECT_TRUE(element.displayOnly());
  EXPECT_TRUE(element.sendOption());
  ASSERT_EQ(element.stateTexts().size(), 10u);
  EXPECT_EQ(element.stateTexts()[0], "Shut");
  EXPECT_EQ(element.stateTexts()[1], std::string(StateTextPrefix) + "2");
  EXPECT_EQ(element.stateTexts()[3], std::string(StateTextPrefix) + "4");
  EXPECT_EQ(element.stateTexts()[8], "Nine");
  EXPECT_EQ(element.stateTexts()[9], std::string(StateTextPrefix) + "10");
}

TEST(StateTextElementTest, ACountOutOfRangeOrUnreadableNeverReachesBeyondTheTexts) {
  const struct {
    const char* count;
    // Text that is no number, an empty one and a number too large for int fall back to the default
    // of 2. Readable numbers are instead limited to 1 through 10.
    int expected;
  } cases[] = {{"x", 2}, {"", 2}, {"0", 1}, {"-3", 1}, {"57", 10}, {"99999999999", 2}};
  for (const auto& c : cases) {
    KindFixture f(StateXml(std::string("stateCount=\"") + c.count +
                           "\" sendOption=\"1\" stateText10=\"Last\""));
    f.Build();
    auto& element = f.As<StateTextElement>();
    EXPECT_EQ(element.stateCount(), c.expected) << c.count;
    // The texts and flags are read all the same.
    EXPECT_EQ(element.stateTexts()[9], "Last") << c.count;
    EXPECT_TRUE(element.sendOption()) << c.count;
    // A huge value selects the last state in use, so the shown text reveals the effective count:
    // for "57" that is index 9, "Last".
    element.SetValue("", 1e9);
    EXPECT_EQ(element.text(), element.stateTexts()[c.expected - 1]) << c.count;
    element.WriteKindSettings();
    EXPECT_STREQ(element.settings().attribute("sendOption").value(), "1") << c.count;
    EXPECT_STREQ(element.settings().attribute("displayOnly").value(), "0") << c.count;
  }
}

TEST(StateTextElementTest, WritingKeepsTheTextsAboveTheCount) {
  KindFixture f(
      StateXml("stateCount=\"5\" stateText1=\"a\" stateText2=\"b\" stateText3=\"c\" "
               "stateText4=\"d\" stateText5=\"e\""));
  f.Build();
  auto& element = f.As<StateTextElement>();
  element.SetStateCount(3);
  element.SetStateText(0, "A");
  // Index 3 is the fourth text, above the count of 3, so the written section must keep its old
  // "d". Index 10 is past the ten texts and must have no effect.
  element.SetStateText(3, "changed but above the count");
  element.SetStateText(10, "ignored");
  element.SetDisplayOnly(true);
  element.WriteKindSettings();
  const pugi::xml_node s = element.settings();
  EXPECT_STREQ(s.attribute("stateCount").value(), "3");
  EXPECT_STREQ(s.attribute("stateText1").value(), "A");
  EXPECT_STREQ(s.attribute("stateText4").value(), "d");
  EXPECT_STREQ(s.attribute("stateText5").value(), "e");
  EXPECT_STREQ(s.attribute("sendOption").value(), "0");
  EXPECT_STREQ(s.attribute("displayOnly").value(), "1");
  // A copy read from the written section shows the old texts again when the count grows.
  std::unique_ptr<DisplayElement> copy = element.CopyAsKind(StateTextElement::TypeCode);
  // The cast to a reference throws if the copy is of another kind, which fails the test.
  auto& again = dynamic_cast<StateTextElement&>(*copy);
  EXPECT_EQ(again.stateCount(), 3);
  again.SetStateCount(5);
  // With five states again, value 4 selects index 4, the text kept in stateText5.
  again.SetValue("", 4);
  EXPECT_EQ(again.text(), "e");
  EXPECT_TRUE(again.displayOnly());
}

// Without a count in the XML the default of 2 applies, so two texts are written. New attributes
// come after those already there, texts in between the count and the flags.
TEST(StateTextElementTest, AttributesAreWrittenInOrder) {
  KindFixture f("<E name=\"s\" kind=\"11\" decimals=\"0\"/>");
  f.Build();
  auto& element = f.As<StateTextElement>();
  element.WriteKindSettings();
  const std::vector<std::string> expected = {"name",       "kind",       "decimals",
                                             "stateCount", "stateText1", "stateText2",
                                             "sendOption", "displayOnly"};
  EXPECT_EQ(AttributeNames(element.settings()), expected);
}

// Having no value differs from having NaN: a delivered NaN selects the first text, whereas a
// channel absent from the source's list brings back the placeholder.
TEST(StateTextElementTest, WithoutAValueItShowsTheNumberPlaceholder) {
  KindFixture f(StateXml("stateCount=\"2\" stateText1=\"Off\""));
  ListSource& source = f.host.AddSource(0);
  f.Build();
  auto& element = f.As<StateTextElement>();
  EXPECT_EQ(element.text(), "-.--");
  source.SetLists({"s"}, {0}, {"x"});
  element.BindSource(source);
  element.TakeValues(source);
  EXPECT_EQ(element.text(), "Off");
  // The new list no longer names "s". Binding again after the names change lets the element find
  // that its channel is gone.
  source.SetLists({"t"}, {0}, {"x"});
  element.BindSource(source);
  element.TakeValues(source);
  EXPECT_EQ(element.text(), "-.--");
}

TEST(StateTextElementTest, DrawsLikeTheValueTile) {
  // Both elements share name, caption and decimals and differ in kind, so any difference in layout
  // would come from the kind.
  KindFixture f(StateXml("stateText1=\"Open\"") +
                "<E name=\"s\" caption=\"Valve\" kind=\"0\" decimals=\"2\"/>");
  f.Build();
  auto& element = f.As<StateTextElement>(0);
  auto& tile = f.As<ValueTileElement>(1);
  element.SetValue("", 0);
  auto canvas = Record(element, 320, 200);
  // The tile is drawn for its layout alone, at the same size, because the positions compared below
  // depend on it. It still has no value, so the value's position must not depend on the text
  // shown.
  Record(tile, 320, 200);
  EXPECT_EQ(element.tile().captionPosition(), tile.captionPosition());
  EXPECT_EQ(element.tile().valuePosition(), tile.valuePosition());
  EXPECT_FLOAT_EQ(element.tile().valuePaint().textSize(), tile.valuePaint().textSize());
  const auto texts = canvas->OpsOfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Valve");
  EXPECT_EQ(texts[1].text, "Open");
  EXPECT_EQ(texts[1].p0, tile.valuePosition());
}

// One row of the double tap table: the element's flag, the state of the display, and which page,
// if any, should open.
struct TapCase {
  const char* name;
  bool displayOnly;
  bool locked;
  bool settingsEnabled;
  bool opensSettings;
  bool opensCommands;
};

TEST(StateTextElementTest, DoubleTap) {
  const TapCase cases[] = {
      {"display only, unlocked: settings page", true, false, true, true, false},
      {"display only, locked: nothing", true, true, true, false, false},
      {"display only, preview: nothing", true, false, false, false, false},
      {"commands, unlocked: command page", false, false, true, false, true},
      {"commands, locked: nothing", false, true, true, false, false},
      {"commands, preview: nothing", false, false, false, false, false},
  };
  for (const TapCase& c : cases) {
    KindFixture f(StateXml(c.displayOnly ? "displayOnly=\"1\"" : ""));
    f.Build();
    auto& element = f.As<StateTextElement>();
    f.host.SetLocked(c.locked);
    element.SetSettingsEnabled(c.settingsEnabled);
    element.canvasView().InjectDoubleTap();
    EXPECT_EQ(f.host.openedSettings.size(), c.opensSettings ? 1u : 0u) << c.name;
    // Comparing the pointers checks that the page opened for this very element, not just that one
    // opened.
    EXPECT_EQ(f.host.openedCommandPages, c.opensCommands ? std::vector<DisplayElement*>{&element}
                                                         : std::vector<DisplayElement*>{})
        << c.name;
    // A tap on a locked display is dropped without asking the user to unlock it.
    EXPECT_EQ(f.host.unlockRequests, 0) << c.name;
  }
}

// An unreadable mode ends the reading, so the sendOption="1" behind it stays false; the state text
// kind still reads its flags after a bad count. Both attributes are written even when the XML had
// neither.
TEST(InputElementTest, ReadsAndWritesModeAndOption) {
  const struct {
    const char* attributes;
    int mode;
    bool option;
    const char* writtenMode;
    const char* writtenOption;
  } cases[] = {
      {"inputMode=\"3\" sendOption=\"1\"", 3, true, "3", "1"},
      {"", 0, false, "0", "0"},
      {"inputMode=\"7\"", 7, false, "7", "0"},                   // kept as it is
      {"inputMode=\"x\" sendOption=\"1\"", 0, false, "0", "0"},  // reading stops
      {"sendOption=\"yes\"", 0, false, "0", "0"},
  };
  for (const auto& c : cases) {
    KindFixture f(std::string("<E name=\"i\" kind=\"16\" decimals=\"1\" ") + c.attributes + "/>");
    f.Build();
    auto& element = f.As<InputElement>();
    EXPECT_EQ(element.inputMode(), c.mode) << c.attributes;
    EXPECT_EQ(element.sendOption(), c.option) << c.attributes;
    element.WriteKindSettings();
    const pugi::xml_node s = element.settings();
    EXPECT_STREQ(s.attribute("inputMode").value(), c.writtenMode) << c.attributes;
    EXPECT_STREQ(s.attribute("sendOption").value(), c.writtenOption) << c.attributes;
  }
}

// The number is formatted with the element's own decimals and the delivered text is ignored, so
// 2.5 shows as "2.500". Here NaN means no value and gives the placeholder, unlike in the state
// text kind.
TEST(InputElementTest, ShowsTheValueAsANumber) {
  KindFixture f(
      "<E name=\"i\" caption=\"Set\" kind=\"16\" decimals=\"3\"/>"
      "<E name=\"i\" caption=\"Set\" kind=\"0\" decimals=\"3\"/>");
  f.Build();
  auto& element = f.As<InputElement>(0);
  auto& tile = f.As<ValueTileElement>(1);
  EXPECT_EQ(element.text(), "-.---");
  element.SetValue("delivered text", 2.5);
  EXPECT_EQ(element.text(), "2.500");
  element.SetValue("", std::nan(""));
  EXPECT_EQ(element.text(), "-.---");
  element.SetValue("", -12);
  auto canvas = Record(element, 240, 160);
  Record(tile, 240, 160);
  EXPECT_EQ(element.tile().valuePosition(), tile.valuePosition());
  EXPECT_EQ(element.tile().captionPosition(), tile.captionPosition());
  const auto texts = canvas->OpsOfKind(RecordingCanvas::OpKind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "-12.000");
}

// All four combinations are tried, and just enabled with unlocked opens a page. This kind has no
// display-only case, so the settings page must stay closed throughout.
TEST(InputElementTest, DoubleTapOpensTheCommandPageOnlyOnTheUnlockedDisplay) {
  for (bool locked : {false, true}) {
    for (bool enabled : {false, true}) {
      KindFixture f("<E name=\"i\" kind=\"16\" decimals=\"1\"/>");
      f.Build();
      auto& element = f.As<InputElement>();
      f.host.SetLocked(locked);
      element.SetSettingsEnabled(enabled);
      element.canvasView().InjectDoubleTap();
      const bool opens = enabled && !locked;
      EXPECT_EQ(f.host.openedCommandPages.size(), opens ? 1u : 0u) << locked << enabled;
      EXPECT_TRUE(f.host.openedSettings.empty());
      EXPECT_EQ(f.host.unlockRequests, 0);
    }
  }
}

}  // namespace
