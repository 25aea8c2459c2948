/*
 * Checks number formatting and parsing in two forms: one that follows the process-wide default
 * QLocale, and an invariant one that must not. Regional tests change that default through a scoped
 * guard, so each expectation holds only while its guard lives and the next test starts from the
 * old default. Formatting is checked twice: a small table pins exact texts for two regions, and a
 * sweep compares many values with what QLocale itself prints. Parsing tests expect an empty result
 * for text that is not wholly a number.
 */
#include "platform/controls/NumberText.h"

#include <gtest/gtest.h>
#include <QLocale>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets the regional form for one test and puts the previous one back.
class RegionalLocale {
 public:
  // previous_ copies the default before the body replaces it; QLocale() read any later would save
  // the new region instead.
  explicit RegionalLocale(QLocale::Language language, QLocale::Territory territory)
      : previous_(QLocale()) {
    QLocale::setDefault(QLocale(language, territory));
  }
  ~RegionalLocale() { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

// One value and pattern with the text expected in each region. The zeros after the point in the
// pattern set the decimals, so "0.000" asks for three; the pattern itself keeps a point in both
// regions.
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
    // Each block destroys its guard before the next one starts, so the German text is made under
    // the German default alone.
    RegionalLocale locale(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.english);
  }
  {
    RegionalLocale locale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(NumberText::Format(c.value, c.pattern), c.german);
  }
}

// 2.5 with "0" tells the rounding rule apart: half to even would give 2. 2.675 is no exact half,
// as the nearest double lies just below it, so two decimals give 2.67. 12345.678 shows that no
// group separator is written.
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

// Whatever path makes the text, it is the locale's own fixed form: exact halves at every decimal
// count, carries through nines, negative zero and small negatives, large magnitudes, and locales
// whose minus sign or digits are not ASCII.
TEST(NumberTextTest, FixedFormIsTheLocalesForEveryDecimalCount) {
  // Picked by hand for the edges: 9.5 with no decimals carries to 10, 1.005 is stored just below
  // its half and gives 1.00, -0.0004 rounds to zero at two decimals with its sign still to settle,
  // and 5e-324 is the smallest positive double.
  const std::vector<double> values = {0,
                                      -0.0,
                                      0.125,
                                      -0.125,
                                      2.5,
                                      -2.5,
                                      0.5,
                                      -0.5,
                                      9.5,
                                      99.95,
                                      -9.995,
                                      0.995,
                                      1.005,
                                      -0.0004,
                                      0.049,
                                      1e-300,
                                      -1e-300,
                                      5e-324,
                                      123.456,
                                      99999999999999.5,
                                      999999999999999.9,
                                      69263846649.914169,
                                      1e15,
                                      -2e16,
                                      1e300};
  std::vector<double> sweep = values;
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> mantissa(-1000000, 1000000);
  std::uniform_int_distribution<int> exponent(-20, 12);
  for (int i = 0; i < 2000; ++i) {
    const double m = mantissa(random);
    // Dividing by a power of two is exact here, so real ties survive: a mantissa of 5 with i = 3
    // gives 0.625, a tie at two decimals.
    sweep.push_back(std::ldexp(m, -(i % 20)));              // binary fractions: many exact halves
    sweep.push_back(m * std::pow(10.0, exponent(random)));  // decimal-looking values
  }
  const std::vector<std::pair<QLocale::Language, QLocale::Territory>> locales = {
      {QLocale::English, QLocale::UnitedStates},
      {QLocale::German, QLocale::Germany},
      {QLocale::Swedish, QLocale::Sweden},  // a minus sign that is not ASCII
      {QLocale::Arabic, QLocale::Egypt}};   // digits that are not ASCII
  for (const auto& [language, territory] : locales) {
    RegionalLocale regional(language, territory);
    // Made after the guard, as it copies the current default. The option changes this copy alone,
    // so Format has to leave out group separators by its own doing.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int decimals = 0; decimals <= 15; ++decimals) {
      // Three decimals give "0.000"; none gives "0", without a trailing point.
      const std::string pattern =
          decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
      for (double value : sweep) {
        // ASSERT stops at the first mismatch, which keeps a broken formatter from reporting up to
        // 257600 failures (4025 values, 16 decimal counts, 4 locales).
        ASSERT_EQ(NumberText::Format(value, pattern),
                  locale.toString(value, 'f', decimals).toStdString())
            << locale.name().toStdString() << " " << value << " decimals " << decimals;
      }
    }
  }
}

// -1 marks the general form, which has no fixed decimal count, and differs from 0, which rounds to
// whole numbers. A bare trailing point adds no decimals.
TEST(NumberTextTest, DecimalsOfPattern) {
  EXPECT_EQ(NumberText::DecimalsOf(""), -1);
  EXPECT_EQ(NumberText::DecimalsOf("0"), 0);
  EXPECT_EQ(NumberText::DecimalsOf("0."), 0);
  EXPECT_EQ(NumberText::DecimalsOf("0.000"), 3);
}

// Spaces around the number are accepted, but one stray character after it rejects the whole text
// instead of yielding the part before it. The values are exact in binary, so plain equality is
// enough.
TEST(NumberTextTest, ParsesTheRegionalFormOnly) {
  RegionalLocale locale(QLocale::German, QLocale::Germany);
  EXPECT_EQ(NumberText::Parse("1,5"), 1.5);
  EXPECT_EQ(NumberText::Parse(" -2,25 "), -2.25);
  EXPECT_EQ(NumberText::ParseFloat("0,5"), 0.5f);
  EXPECT_FALSE(NumberText::Parse("").has_value());
  EXPECT_FALSE(NumberText::Parse("abc").has_value());
  EXPECT_FALSE(NumberText::Parse("1,5x").has_value());
}

// The German default is set on purpose: a comma would show up at once if the region leaked in. 1e6
// is written out while 1e20 takes an exponent. 0.1 has no exact double, so the last check needs
// text with enough digits to read back as the very same value.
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
