#include "platform/NumberText.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

// Sets the regional form for one test and puts the previous one back.
class RegionalLocale {
 public:
  explicit RegionalLocale(QLocale::Language language, QLocale::Territory territory)
      : previous_(QLocale()) {
    QLocale::setDefault(QLocale(language, territory));
  }
  ~RegionalLocale() { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

struct FormatCase {
  double value;
  const char* pattern;
  const char* english;
  const char* german;
};

class NumberFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormatTest, FormatsWithTheRegionalSeparator) {
  const FormatCase& c = GetParam();
  {
    RegionalLocale locale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.english);
  }
  {
    RegionalLocale locale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.german);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormatTest,
    ::testing::Values(FormatCase{2.5, "0.000", "2.500", "2,500"},
                      FormatCase{2.5, "0", "3", "3"},  // exact halves round away from zero
                      FormatCase{3.75, "0.0", "3.8", "3,8"},
                      FormatCase{-0.25, "0.0", "-0.3", "-0,3"},
                      FormatCase{12345.678, "0.00", "12345.68", "12345,68"},
                      FormatCase{0.5, "0", "1", "1"}, FormatCase{2.675, "0.00", "2.67", "2,67"},
                      FormatCase{7, "0.0", "7.0", "7,0"},
                      // The empty pattern is the general form: shortest exact text.
                      FormatCase{2.5, "", "2.5", "2,5"}, FormatCase{100, "", "100", "100"},
                      FormatCase{0.1, "", "0.1", "0,1"}));

TEST(NumberTextTest, DecimalsOfPattern) {
  EXPECT_EQ(NumberText::DecimalsOf(""), -1);
  EXPECT_EQ(NumberText::DecimalsOf("0"), 0);
  EXPECT_EQ(NumberText::DecimalsOf("0."), 0);
  EXPECT_EQ(NumberText::DecimalsOf("0.000"), 3);
}

TEST(NumberTextTest, ParsesTheRegionalFormOnly) {
  RegionalLocale locale(QLocale::German, QLocale::Germany);
  EXPECT_EQ(NumberText::Parse("1,5"), 1.5);
  EXPECT_EQ(NumberText::Parse(" -2,25 "), -2.25);
  EXPECT_EQ(NumberText::ParseFloat("0,5"), 0.5f);
  EXPECT_FALSE(NumberText::Parse("").has_value());
  EXPECT_FALSE(NumberText::Parse("abc").has_value());
  EXPECT_FALSE(NumberText::Parse("1,5x").has_value());
}

TEST(NumberTextTest, InvariantFormIgnoresTheRegion) {
  RegionalLocale locale(QLocale::German, QLocale::Germany);
  EXPECT_EQ(NumberText::FormatInvariant(1.25), "1.25");
  EXPECT_EQ(NumberText::FormatInvariant(1e6), "1000000");
  EXPECT_EQ(NumberText::FormatInvariant(-0.000125), "-0.000125");
  EXPECT_EQ(NumberText::FormatInvariant(1e20), "1e+20");
  EXPECT_EQ(NumberText::ParseInvariant("1.25"), 1.25);
  EXPECT_FALSE(NumberText::ParseInvariant("1,25").has_value());
  EXPECT_EQ(NumberText::ParseInvariant(NumberText::FormatInvariant(0.1)), 0.1);
}

}  // namespace
