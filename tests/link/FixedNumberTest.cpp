/*
 * Pins down how FixedNumber turns text into doubles and back. Parse gives nothing for text that
 * isn't a whole decimal number, where Read gives 0, and Format without a decimals count gives a
 * text that parses back to the same double. Parse is also compared with std::from_chars on
 * pseudo-random decimals, and both directions are tried under a locale with a decimal comma.
 */
#include "link/FixedNumber.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <string>

namespace {

TEST(FixedNumber, ParsesOnlyWholeDecimalTexts) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"0", 0.0},
      {"21.5", 21.5},
      {"-21.5", -21.5},
      {"+2", 2.0},
      {"  4.25\t", 4.25},
      {"5.", 5.0},
      {".5", 0.5},
      {"1E2", 100.0},
      {"1e-2", 0.01},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12V", std::nullopt},
      {"+-1", std::nullopt},
      {"-", std::nullopt},
      {"inf", std::nullopt},
      {"-nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1e400", std::nullopt},
      {"1 000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixedNumber::Parse(c.text), c.value) << '"' << c.text << '"';
    // Read gives 0 both for "0" and for "12V", so a caller that must tell them apart needs Parse.
    EXPECT_EQ(FixedNumber::Read(c.text), c.value.value_or(0.0)) << '"' << c.text << '"';
  }
}

TEST(FixedNumber, FormatsShortestRoundTripAndFixedDecimals) {
  EXPECT_EQ(FixedNumber::Format(21.5), "21.5");
  EXPECT_EQ(FixedNumber::Format(0.1), "0.1");
  EXPECT_EQ(FixedNumber::Format(-3.0), "-3");
  EXPECT_EQ(FixedNumber::Format(1e300), "1e+300");
  // The last two are the smallest positive and the largest finite double, the ends of the range.
  for (double v : {0.1, 1.0 / 3.0, -123456.789, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(FixedNumber::Parse(FixedNumber::Format(v)), v);
  }
  EXPECT_EQ(FixedNumber::Format(2.345, 1), "2.3");
  EXPECT_EQ(FixedNumber::Format(2.0, 3), "2.000");
  // -0.5 lies halfway between -1 and 0. The tie goes to the even digit 0, and the sign stays.
  EXPECT_EQ(FixedNumber::Format(-0.5, 0), "-0");
  EXPECT_EQ(FixedNumber::Format(1.25, -4), "1") << "negative decimals clamp to 0";
  EXPECT_EQ(FixedNumber::Format(1e20, 0), "100000000000000000000");
}

TEST(FixedNumber, PlainDecimalsReadExactlyAsTheGeneralParserDoes) {
  // Short decimals take a quick path; it must round exactly like from_chars.
  std::uint64_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    // The low bits of such a generator repeat after short periods, so the upper 31 are used.
    return seed >> 33;
  };
  for (int i = 0; i < 200000; ++i) {
    // With up to 17 digits some texts pass 2^53, about 9.0e15, beyond which not every integer is a
    // double and rounding shows.
    int digits = 1 + static_cast<int>(next() % 17);
    std::string text;
    for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + next() % 10);
    // The point may also land first or last, as in ".5" or "5.".
    text.insert(next() % (text.size() + 1), 1, '.');
    if (text == ".") continue;
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    ASSERT_EQ(FixedNumber::Parse(text), expected) << text;
  }
}

// A locale whose decimal separator is ",". Installed locales vary, so one is built on the spot.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three: a stream using this locale would write 1234.5 as "1.234,5".
  std::string do_grouping() const override { return "\3"; }
};

TEST(FixedNumber, IgnoresTheGlobalLocale) {
  std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // The C locale too, when a comma locale is installed here.
  const char* c_before = std::setlocale(LC_NUMERIC, nullptr);
  // Copied now, because the next setlocale call may overwrite the string it returned.
  std::string saved = c_before ? c_before : "C";
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) break;
  }
  EXPECT_EQ(FixedNumber::Parse("1.5"), 1.5);
  EXPECT_EQ(FixedNumber::Parse("1,5"), std::nullopt);
  EXPECT_EQ(FixedNumber::Format(1.5), "1.5");
  EXPECT_EQ(FixedNumber::Format(1234.5, 2), "1234.50");
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(previous);
}

}  // namespace
