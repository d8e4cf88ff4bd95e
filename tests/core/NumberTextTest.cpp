#include "core/text/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace {

struct ReadCase {
  const char* text;
  double expected;
};

class ReadEntry : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadEntry, ReadsDecimalPointNumbersAndZeroForTheRest) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(NumberText::readEntry(c.text), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadEntry,
                         ::testing::Values(ReadCase{"", 0.0}, ReadCase{"55.81322147110397", 55.81322147110397},
                                           ReadCase{"  640 ", 640.0}, ReadCase{"\t-1.5\n", -1.5}, ReadCase{"+25", 25.0},
                                           ReadCase{"1e3", 1000.0}, ReadCase{"2.5E-1", 0.25}, ReadCase{".5", 0.5},
                                           ReadCase{"5.", 5.0},
                                           // Not numbers: a decimal comma, trailing text, words, two signs.
                                           ReadCase{"1,5", 0.0}, ReadCase{"640K", 0.0}, ReadCase{"put number", 0.0},
                                           ReadCase{"+-3", 0.0}, ReadCase{"-", 0.0}, ReadCase{" ", 0.0},
                                           ReadCase{"0x10", 0.0},
                                           // Not finite or out of range.
                                           ReadCase{"inf", 0.0}, ReadCase{"nan", 0.0}, ReadCase{"1e999", 0.0}));

TEST(ParseNumber, StrictReadingTellsNumbersFromTheRest) {
  EXPECT_EQ(NumberText::parse(" 30 "), 30.0);
  EXPECT_FALSE(NumberText::parse("").has_value());
  EXPECT_FALSE(NumberText::parse("abc").has_value());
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
  for (double v : {55.81322147110397, 0.1 + 0.2, 1.0 / 3.0, -13821.245681577, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(NumberText::readEntry(NumberText::format(v)), v) << NumberText::format(v);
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
    const double back = NumberText::readEntry(NumberText::readable(v, 10));
    EXPECT_LE(std::fabs(back - v), 5e-10 * std::fabs(v)) << NumberText::readable(v, 10);
  }
}

TEST(NumberTextLocale, AGermanLocaleChangesNothing) {
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (set == nullptr) set = std::setlocale(LC_ALL, "de_DE");
  ASSERT_NE(set, nullptr) << "the German locale de_DE.UTF-8 is missing (scripts/install-deps.sh makes it)";
  EXPECT_EQ(NumberText::format(369.85), "369.85");
  EXPECT_EQ(NumberText::readEntry("369.85"), 369.85);
  EXPECT_EQ(NumberText::readEntry("369,85"), 0.0);
  EXPECT_EQ(NumberText::readable(369.8500000001, 10), "369.85");
  std::setlocale(LC_ALL, "C");
}

}  // namespace
