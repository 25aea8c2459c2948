/*
 * Checks that writing a kind's settings leaves the attributes of other kinds alone. A table gives
 * valid settings for each kind, and WithForeign mixes them with attributes that belong to other
 * kinds. One test compares the attributes before and after a single WriteKindSettings; the other
 * copies the element to kind 0 and back, and expects the same attributes at the end.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "KindTestKit.h"

namespace {

using Attributes = std::map<std::string, std::string>;

// The map drops the attribute order, so the comparisons below look at names and values only.
Attributes AllAttributes(const pugi::xml_node& node) {
  Attributes attributes;
  for (const pugi::xml_attribute& a : node.attributes()) attributes[a.name()] = a.value();
  return attributes;
}

struct KindCase {
  int code;
  const char* own;  // the kind's own settings, valid
  // May list names that `own` does not set, such as "percent" for kind 5: these get no foreign
  // value, and a write may add them. A name set in `own` but missing here could appear twice in
  // the XML, the second time as "foreign".
  std::set<std::string> ownNames;
};

// Settings of every kind at once; each kind must leave the others' exactly as they are.
const char* Foreign =
    " minimum=\"foreign\" maximum=\"foreign\" absolute=\"foreign\" rangeOption=\"foreign\""
    " centred=\"foreign\" thresholdCount=\"foreign\" referenceChannel=\"foreign\""
    " percent=\"foreign\" bandColor1=\"foreign\" threshold1=\"foreign\" stateCount=\"foreign\""
    " stateText1=\"foreign\" sendOption=\"foreign\" displayOnly=\"foreign\" inputMode=\"foreign\""
    " mode=\"foreign\" rollChannel=\"foreign\" pitchChannel=\"foreign\" pitchSign=\"foreign\""
    " rollSign=\"foreign\" useThirdChannel=\"foreign\" thirdChannel=\"foreign\" ";

std::string WithForeign(const KindCase& c) {
  // The kind's own attributes first; a foreign one of the same name is left out.
  std::string xml =
      "<E name=\"v\" kind=\"" + std::to_string(c.code) + "\" decimals=\"1\" " + c.own + " ";
  // Parsing the list as a throwaway element yields its names and values without splitting the
  // string by hand. They are pasted back unescaped, so Foreign must not contain values that need
  // escaping.
  pugi::xml_document probe;
  probe.load_string(("<F " + std::string(Foreign) + "/>").c_str());
  for (const pugi::xml_attribute& a : probe.first_child().attributes()) {
    if (!c.ownNames.count(a.name())) xml += std::string(a.name()) + "=\"" + a.value() + "\" ";
  }
  return xml + "/>";
}

// Values are compared as text, so each must be spelled the way the element writes it, like "250.5"
// or "#800000FF". Kind 18 has no settings of its own and therefore receives the whole foreign
// list.
const KindCase Kinds[] = {
    {4,
     "minimum=\"-10\" maximum=\"250.5\" absolute=\"1\" rangeOption=\"1\" centred=\"0\" "
     "thresholdCount=\"2\" referenceChannel=\"ref\" percent=\"1\" bandColor1=\"#FFFF0000\" "
     "threshold1=\"12.5\" bandColor2=\"#800000FF\" threshold2=\"90.25\"",
     {"minimum", "maximum", "absolute", "rangeOption", "centred", "thresholdCount",
      "referenceChannel", "percent", "bandColor1", "threshold1", "bandColor2", "threshold2"}},
    {5,
     "minimum=\"0\" maximum=\"5\" centred=\"1\" thresholdCount=\"1\" threshold1=\"2.5\"",
     {"minimum", "maximum", "absolute", "rangeOption", "centred", "thresholdCount",
      "referenceChannel", "percent", "bandColor1", "threshold1"}},
    {11,
     "stateCount=\"3\" stateText1=\"Shut\" stateText2=\"Half\" stateText3=\"Open\" "
     "sendOption=\"1\" displayOnly=\"1\"",
     {"stateCount", "stateText1", "stateText2", "stateText3", "sendOption", "displayOnly"}},
    {16, "inputMode=\"3\" sendOption=\"1\"", {"inputMode", "sendOption"}},
    {18, "", {}},
    {21,
     "mode=\"2\" rollChannel=\"r\" pitchChannel=\"p\" pitchSign=\"1\" rollSign=\"-1\" "
     "thirdChannel=\"t\" useThirdChannel=\"1\"",
     {"mode", "rollChannel", "pitchChannel", "pitchSign", "rollSign", "thirdChannel",
      "useThirdChannel"}},
};

TEST(KindSettingsRoundTripTest, EachKindWritesOnlyItsOwnSettings) {
  for (const KindCase& c : Kinds) {
    KindFixture f(WithForeign(c));
    f.Build();
    DisplayElement& element = f.At();
    // Taken after Build, so a difference can only come from WriteKindSettings.
    const Attributes before = AllAttributes(element.settings());
    element.WriteKindSettings();
    const Attributes after = AllAttributes(element.settings());
    for (const auto& [name, value] : before) {
      if (!c.ownNames.count(name)) {
        // Fatal, because at() on the next line would throw for a missing name.
        ASSERT_TRUE(after.count(name)) << c.code << " " << name;
        EXPECT_EQ(after.at(name), value) << c.code << " " << name;
      }
    }
    for (const auto& [name, value] : after) {
      // Kind 5 may gain "percent", which it owns but its XML omits; gaining "bandColor2" would
      // fail, as it is neither owned nor there before.
      EXPECT_TRUE(before.count(name) || c.ownNames.count(name)) << c.code << " added " << name;
    }
    // The valid own settings read back exactly as they were written.
    for (const std::string& name : c.ownNames) {
      // Owned names that the XML omits have no earlier text to compare with.
      if (before.count(name)) {
        EXPECT_EQ(after.at(name), before.at(name)) << c.code << " " << name;
      }
    }
  }
}

TEST(KindSettingsRoundTripTest, AnElementTurnedIntoATileAndBackKeepsItsSettings) {
  for (const KindCase& c : Kinds) {
    KindFixture f(WithForeign(c));
    f.Build();
    DisplayElement& element = f.At();
    // Writing first puts any defaults that the kind adds into the original too; otherwise the copy
    // could end up with attributes the expected set lacks.
    element.WriteKindSettings();
    std::unique_ptr<DisplayElement> tile = element.CopyAsKind(0);
    // The intermediate element writes as well, so a kind 0 write that dropped or changed another
    // kind's settings would show up in the final comparison.
    tile->WriteKindSettings();
    std::unique_ptr<DisplayElement> back = tile->CopyAsKind(c.code);
    back->WriteKindSettings();
    Attributes expected = AllAttributes(element.settings());
    Attributes actual = AllAttributes(back->settings());
    EXPECT_EQ(actual, expected) << c.code;
  }
}

}  // namespace
