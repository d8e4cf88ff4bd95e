#include "core/NumberText.h"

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

TEST(NumberTextLocale, AGermanLocaleChangesNothing) {
  const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (set == nullptr) set = std::setlocale(LC_ALL, "de_DE");
  ASSERT_NE(set, nullptr) << "the German locale de_DE.UTF-8 is missing (scripts/install-deps.sh makes it)";
  EXPECT_EQ(NumberText::format(369.85), "369.85");
  EXPECT_EQ(NumberText::readEntry("369.85"), 369.85);
  EXPECT_EQ(NumberText::readEntry("369,85"), 0.0);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
