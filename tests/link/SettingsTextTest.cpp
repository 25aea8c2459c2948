/*
 * Checks how settings are read from and written to XML attributes. The tests start with the bare
 * integer parser and go on to the readers, which differ in what they make of a missing, empty or
 * malformed attribute: fall back to a default, throw, or report it to the caller. The last one
 * covers writing.
 */
#include "link/SettingsText.h"

#include "link/IntAttribute.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct IntCase {
  std::string text;
  std::optional<int> expected;
};

TEST(SettingsText, ParsesOnlyWholeDecimalIntegers) {
  // Blanks around a number are allowed, blanks inside are not, and one past the largest int is
  // refused rather than wrapped. The smallest int is written as a subtraction because the literal
  // 2147483648 does not fit an int.
  const IntCase cases[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+5", 5},
      {" 12 ", 12},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"", std::nullopt},
      {"12x", std::nullopt},
      {"1.0", std::nullopt},
      {"x1", std::nullopt},
      {"+-1", std::nullopt},
      {"2147483648", std::nullopt},
      {"0x10", std::nullopt},
      {" ", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseDecimalInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SettingsText, ReadIntSettingFallsBackOnlyWhenMissingOrEmpty) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("Source");
  e.append_attribute("port") = "50005";
  e.append_attribute("empty") = "";
  e.append_attribute("bad") = "12x";
  EXPECT_EQ(ReadIntSetting(e, "port", 0), 50005);
  EXPECT_EQ(ReadIntSetting(e, "missing", 4), 4);
  EXPECT_EQ(ReadIntSetting(e, "empty", 4), 4);
  // Malformed text must not pass silently as the default 4.
  EXPECT_THROW(ReadIntSetting(e, "bad", 4), SettingsError);
}

TEST(SettingsText, AnIntegerAttributeIsAValueNothingOrUnreadable) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("E");
  e.append_attribute("port") = " -7 ";
  e.append_attribute("empty") = "";
  e.append_attribute("bad") = "12x";
  e.append_attribute("huge") = "2147483648";
  // A missing and an empty attribute both count as empty; "12x" and the too large number are
  // neither empty nor a value, which is what Unreadable reports. Or gives its fallback in both
  // situations.
  struct Case {
    const char* name;
    std::optional<int> value;
    bool empty;
    int orFive;
  };
  const Case cases[] = {{"port", -7, false, -7},
                        {"missing", std::nullopt, true, 5},
                        {"empty", std::nullopt, true, 5},
                        {"bad", std::nullopt, false, 5},
                        {"huge", std::nullopt, false, 5}};
  for (const Case& c : cases) {
    const IntAttribute read = IntAttribute::Read(e, c.name);
    EXPECT_EQ(read.value, c.value) << c.name;
    EXPECT_EQ(read.empty, c.empty) << c.name;
    EXPECT_EQ(read.Unreadable(), !c.empty && !c.value) << c.name;
    EXPECT_EQ(read.Or(5), c.orFive) << c.name;
  }
}

TEST(SettingsText, FlagsReadStrictlyButEnabledOnlyFailsOnZero) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("Source");
  // Only "1" sets a flag and only "0" disables, so "true", "false" and a missing attribute all
  // read as flag off but enabled.
  struct Case {
    const char* text;
    bool flag;
    bool enabled;
  } cases[] = {{"1", true, true},      {"0", false, false}, {"true", false, true},
               {"false", false, true}, {"", false, true},   {nullptr, false, true}};
  for (const auto& c : cases) {
    // Clears the previous case, so the null entry really tests a missing attribute.
    e.remove_attribute("f");
    if (c.text) e.append_attribute("f") = c.text;
    EXPECT_EQ(ReadFlagSetting(e, "f"), c.flag) << (c.text ? c.text : "(missing)");
    EXPECT_EQ(ReadEnabledSetting(e, "f"), c.enabled) << (c.text ? c.text : "(missing)");
  }
}

TEST(SettingsText, WriteSettingKeepsAttributeOrder) {
  pugi::xml_document doc;
  pugi::xml_node e = doc.append_child("Pane");
  WriteSetting(e, "a", 1);
  WriteSetting(e, "b", "x");
  // Writing "a" again has to change it in place; removing and appending it would move it behind
  // "b".
  WriteSetting(e, "a", 2);
  EXPECT_STREQ(e.first_attribute().name(), "a");
  EXPECT_STREQ(e.first_attribute().value(), "2");
  EXPECT_STREQ(e.last_attribute().name(), "b");
}

}  // namespace
