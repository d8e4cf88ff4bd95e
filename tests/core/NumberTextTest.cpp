/*
 * Tests for the three NumberText functions and how they relate to each other. parse accepts one
 * plain decimal-point number with optional surrounding whitespace and refuses everything else,
 * including non-finite values. format must give the shortest text that parse reads back to the
 * same bits. readable rounds to a chosen count of significant digits and drops trailing zeros. A
 * final test checks that none of these results changes under a locale that uses a decimal comma.
 */
#include "core/text/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>

namespace {

// One table row: the text handed to parse and the value expected from it, with No marking a text
// that must be refused.
struct ReadCase {
  const char* text;
  double expected;
};

class ReadEntry : public ::testing::TestWithParam<ReadCase> {};

// Not-a-number as the expected value: the text is no number.
TEST_P(ReadEntry, ReadsDecimalPointNumbersAndNothingElse) {
  const ReadCase& c = GetParam();
  const std::optional<double> read = NumberText::parse(c.text);
  // NaN compares unequal to everything, itself included, so the refusal marker has to be tested
  // with isnan rather than by equality.
  if (std::isnan(c.expected)) {
    EXPECT_FALSE(read.has_value()) << '"' << c.text << '"';
  } else {
    // Comparing the optional with a double passes only if a value is present and equal to the bit.
    EXPECT_EQ(read, c.expected) << '"' << c.text << '"';
  }
}

constexpr double No = std::numeric_limits<double>::quiet_NaN();

// Whitespace is trimmed at both ends, so "\t-1.5\n" gives -1.5, and a leading plus, an exponent,
// ".5" and "5." are all accepted. Hex, "inf", "nan" and "1e999", which would overflow, are
// refused.
INSTANTIATE_TEST_SUITE_P(Texts, ReadEntry,
                         ::testing::Values(ReadCase{"", No}, ReadCase{"55.81322147110397", 55.81322147110397},
                                           ReadCase{"  640 ", 640.0}, ReadCase{"\t-1.5\n", -1.5}, ReadCase{"+25", 25.0},
                                           ReadCase{"1e3", 1000.0}, ReadCase{"2.5E-1", 0.25}, ReadCase{".5", 0.5},
                                           ReadCase{"5.", 5.0},
                                           // Not numbers: a decimal comma, trailing text, words, two signs.
                                           ReadCase{"1,5", No}, ReadCase{"640K", No}, ReadCase{"put number", No},
                                           ReadCase{"+-3", No}, ReadCase{"-", No}, ReadCase{" ", No},
                                           ReadCase{"0x10", No},
                                           // Not finite or out of range.
                                           ReadCase{"inf", No}, ReadCase{"nan", No}, ReadCase{"1e999", No}));

TEST(ParseNumber, StrictReadingTellsNumbersFromTheRest) {
  EXPECT_EQ(NumberText::parse(" 30 "), 30.0);
  EXPECT_FALSE(NumberText::parse("").has_value());
  EXPECT_FALSE(NumberText::parse("abc").has_value());
  // Only the ends are trimmed: a space inside the text makes the whole text fail.
  EXPECT_FALSE(NumberText::parse("3 0").has_value());
}

TEST(FormatNumber, ShortestTextThatReadsBackExactly) {
  EXPECT_EQ(NumberText::format(22.046), "22.046");
  EXPECT_EQ(NumberText::format(100.0), "100");
  EXPECT_EQ(NumberText::format(-1.0), "-1");
  EXPECT_EQ(NumberText::format(0.0), "0");
  EXPECT_EQ(NumberText::format(1e-12), "1e-12");
  EXPECT_EQ(NumberText::format(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(NumberText::format(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_EQ(NumberText::format(std::nan("")), "nan");
  // These values need the most digits to round-trip: 0.1 + 0.2 needs 17 significant digits, 5e-324
  // is the smallest subnormal and the last is the largest finite double.
  for (double v : {55.81322147110397, 0.1 + 0.2, 1.0 / 3.0, -13821.245681577, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(NumberText::parse(NumberText::format(v)), v) << NumberText::format(v);
  }
}

struct ReadableCase {
  double value;
  int digits;
  const char* expected;
};

class Readable : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(Readable, RoundsToSignificantDigitsAndDropsTrailingZeros) {
  const ReadableCase& c = GetParam();
  EXPECT_EQ(NumberText::readable(c.value, c.digits), c.expected) << c.value << " at " << c.digits;
}

// 225.19099999999997 at 10 digits rounds to 225.1910000, and the trailing zeros are then dropped
// to give "225.191". 999999.5 at 6 digits rounds up to 1000000, which has seven digits, so it
// comes out as "1e+06". With 0 digits, 0.1 + 0.2 gives the full round-trip text
// "0.30000000000000004".
INSTANTIATE_TEST_SUITE_P(
    Values, Readable,
    ::testing::Values(ReadableCase{225.19099999999997, 10, "225.191"}, ReadableCase{32.338364254418, 10, "32.33836425"},
                      ReadableCase{0.0059740677419999, 10, "0.005974067742"},
                      ReadableCase{-13368.5012345, 10, "-13368.50123"}, ReadableCase{-13368.5012345, 6, "-13368.5"},
                      ReadableCase{640.0000000005, 10, "640"},
                      ReadableCase{640.0000000005, NumberText::AllDigits, "640.0000000005"},
                      ReadableCase{0.1 + 0.2, 10, "0.3"}, ReadableCase{0.1 + 0.2, 0, "0.30000000000000004"},
                      ReadableCase{1.0, 10, "1"}, ReadableCase{-1.0, 6, "-1"}, ReadableCase{0.0, 10, "0"},
                      ReadableCase{1234567890123.0, 10, "1.23456789e+12"}, ReadableCase{1e-12, 10, "1e-12"},
                      ReadableCase{999999.5, 6, "1e+06"}, ReadableCase{55.81322147110397, 18, "55.81322147110397"},
                      ReadableCase{std::numeric_limits<double>::infinity(), 10, "inf"},
                      ReadableCase{std::nan(""), 6, "nan"}));

TEST(Readable, TenDigitTextReadsBackWithinHalfAUnitOfTheTenthDigit) {
  for (double v : {55.81322147110397, 1.0 / 3.0, -742.0612345678, 3.2e-7, 20.25542903777279}) {
    // value_or(0.0) turns a refused text into an error of |v|, which fails the bound below.
    const double back = NumberText::parse(NumberText::readable(v, 10)).value_or(0.0);
    // 5e-10 of |v| is half a unit in the tenth significant digit, the most that rounding to ten
    // digits may lose.
    EXPECT_LE(std::fabs(back - v), 5e-10 * std::fabs(v)) << NumberText::readable(v, 10);
  }
}

// setlocale switches the C library's decimal point to a comma, and every result must still use the
// point.
TEST(NumberTextLocale, AGermanLocaleChangesNothing) {
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (set == nullptr) set = std::setlocale(LC_ALL, "de_DE");
  // If neither German locale name exists, nothing has been changed and the test stops here.
  ASSERT_NE(set, nullptr) << "the German locale de_DE.UTF-8 is missing (scripts/install-deps.sh makes it)";
  EXPECT_EQ(NumberText::format(369.85), "369.85");
  EXPECT_EQ(NumberText::parse("369.85"), 369.85);
  EXPECT_FALSE(NumberText::parse("369,85").has_value());
  EXPECT_EQ(NumberText::readable(369.8500000001, 10), "369.85");
  // The global locale is put back to "C" so that later tests in the same process run unaffected.
  std::setlocale(LC_ALL, "C");
}

}  // namespace
