// Element names made from user input: which are XML names, and how others are made valid.

#include <gtest/gtest.h>

#include "link/XmlName.h"

namespace {

// Checks two functions from tables: one must tell whether a UTF-8 text is an XML name, the other
// must turn a text into one. Each table feeds a parameterised suite, a row at a time. A repaired
// name also goes back through the validity check, so the two functions cannot drift apart on what
// counts as a name.
struct NameCase {
  const char* text;
  bool valid;
};

class XmlNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(XmlNameTest, IsValidXmlName) {
  EXPECT_EQ(IsValidXmlName(GetParam().text), GetParam().valid) << GetParam().text;
}

// The malformed sequences follow a valid "a", so only the bad bytes can make those rows false, not
// the rule for the first character.
INSTANTIATE_TEST_SUITE_P(
    Names, XmlNameTest,
    ::testing::Values(NameCase{"a", true}, NameCase{"_", true}, NameCase{"ns:x", true},
                      NameCase{"a1-b.c", true}, NameCase{"\xC3\x9C", true},  // U+00DC
                      NameCase{"a\xC2\xB7", true},                           // U+00B7 after
                      NameCase{"\xF0\x90\x80\x80", true},                    // U+10000
                      NameCase{"", false}, NameCase{"1a", false}, NameCase{"-a", false},
                      NameCase{".a", false}, NameCase{"a b", false}, NameCase{"a>b", false},
                      NameCase{"\xC3\x97", false},      // U+00D7 multiplication sign
                      NameCase{"\xC2\xB7", false},      // U+00B7 may not start a name
                      NameCase{"a\xC3", false},         // cut sequence
                      NameCase{"a\xC0\xAF", false},     // overlong "/"
                      NameCase{"a\xED\xA0\x80", false}  // surrogate
                      ));

struct RepairCase {
  const char* text;
  const char* repaired;
};

class XmlNameRepairTest : public ::testing::TestWithParam<RepairCase> {};

TEST_P(XmlNameRepairTest, MakeValidXmlName) {
  // One bad character becomes one "_", however many bytes it has: the two bytes of U+00D7 give
  // "_". A digit is only wrong in front, so "1st" keeps it and gains a "_".
  std::string repaired = MakeValidXmlName(GetParam().text, "Fallback");
  EXPECT_EQ(repaired, GetParam().repaired);
  EXPECT_TRUE(IsValidXmlName(repaired));
}

// "ber" is a literal of its own because b and e are hex digits, which the \x9C escape would
// otherwise swallow.
INSTANTIATE_TEST_SUITE_P(Names, XmlNameRepairTest,
                         ::testing::Values(RepairCase{"Main", "Main"},
                                           RepairCase{"Night view", "Night_view"},
                                           RepairCase{"", "Fallback"}, RepairCase{"1st", "_1st"},
                                           RepairCase{" x", "_x"}, RepairCase{"a<b>", "a_b_"},
                                           RepairCase{"\xC3\x97", "_"},
                                           RepairCase{"\xC3\x9C"
                                                      "ber",
                                                      "\xC3\x9C"
                                                      "ber"}));

}  // namespace
