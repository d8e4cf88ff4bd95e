// Pasted rows of two numbers: tab- and comma-separated, the optional header,
// the decimal comma only where it cannot be the separator, and every row that
// reads two ways refused with its reason.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/PastedPairs.h"

namespace {

// One pasted block. row picks which read row is checked. Either values holds the two numbers
// expected, or refusal is a piece of text that the row's reason must contain.
struct Case {
  const char* name;
  const char* text;
  std::size_t row;  // the row looked at
  std::optional<std::array<double, 2>> values;
  const char* refusal;  // part of the reason when refused
};

class PastedRow : public ::testing::TestWithParam<Case> {};

TEST_P(PastedRow, ReadsOrRefuses) {
  const Case& c = GetParam();
  const PastedPairs::Block block = PastedPairs::read(c.text);
  // Blank lines and a header are not rows, so the chosen index must exist in block.rows.
  ASSERT_LT(c.row, block.rows.size());
  const PastedPairs::Row& r = block.rows[c.row];
  if (c.values) {
    ASSERT_TRUE(r.values) << r.refusal;
    EXPECT_EQ((*r.values)[0], (*c.values)[0]);
    EXPECT_EQ((*r.values)[1], (*c.values)[1]);
  } else {
    EXPECT_FALSE(r.values);
    // The reason is matched by substring, so a case names only the distinctive part of it.
    EXPECT_NE(r.refusal.find(c.refusal), std::string::npos) << r.refusal;
  }
}

using V = std::array<double, 2>;
// A tab separator frees the comma to act as a decimal mark, so "650,5\t23,1" gives 650.5 and 23.1.
// "22,046" on its own could mean 22.046 or 22046, so it is refused unless an earlier row of the
// block has already used a decimal comma. "650,5,23" splits into two cells in more than one way,
// so it is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, PastedRow,
    ::testing::Values(Case{"Tab", "650.5\t23.1", 0, V{650.5, 23.1}, ""},
                      Case{"Comma", "650.5,23.1", 0, V{650.5, 23.1}, ""},
                      Case{"Spaces", "  650.5 ,  23.1  \r", 0, V{650.5, 23.1}, ""},
                      Case{"TabDecimalComma", "650,5\t23,1", 0, V{650.5, 23.1}, ""},
                      Case{"EmptyCellsAfter", "650\t23\t\t", 0, V{650, 23}, ""},
                      Case{"Exponent", "6.5e2\t2.3E1", 0, V{650, 23}, ""},
                      // "22,046" after the block has shown its decimal comma.
                      Case{"ThreeDigitsInADecimalCommaBlock", "650,5\t23,1\n650\t22,046", 1, V{650, 22.046}, ""},
                      Case{"ThreeDigitsAlone", "650\t22,046", 0, std::nullopt, "reads two ways"},
                      Case{"ThreeDigitsInAPointBlock", "650.5\t23.1\n650\t1,234", 1, std::nullopt, "reads two ways"},
                      Case{"PointAndComma", "1.234,5\t23", 0, std::nullopt, "reads two ways"},
                      Case{"CommaRowOfThree", "650,5,23", 0, std::nullopt, "reads two ways"},
                      Case{"CommaRowOfFour", "650,5,23,1", 0, std::nullopt, "reads two ways"},
                      Case{"OneColumn", "650.5", 0, std::nullopt, "not two columns"},
                      Case{"ThreeTabColumns", "650\t23\t1", 0, std::nullopt, "not two columns"},
                      Case{"NotANumber", "650\tabc", 0, std::nullopt, "\"abc\" is not a number"},
                      Case{"CommaRowDecimalComma", "650,5;23", 0, std::nullopt, "is not a number"},
                      Case{"Infinity", "inf\t23", 0, std::nullopt, "not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PastedBlock, HeaderAndLineNumbers) {
  // A word-only first line becomes the header. The blank line is skipped, and "\r\n" endings are
  // read like "\n".
  const PastedPairs::Block block = PastedPairs::read("temperature\tpressure\n\n650\t23\r\n651,5\t23,5\n");
  ASSERT_TRUE(block.header);
  EXPECT_EQ((*block.header)[0], "temperature");
  EXPECT_EQ((*block.header)[1], "pressure");
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_EQ(block.rows[0].line, 3u);
  EXPECT_EQ(block.rows[1].line, 4u);
  ASSERT_TRUE(block.rows[1].values);
  EXPECT_EQ((*block.rows[1].values)[0], 651.5);

  // With only numeric cells the first line is a row, not a header, and a comma row of two integers
  // reads as two numbers.
  const PastedPairs::Block numbers = PastedPairs::read("650,23\n651,24");
  EXPECT_FALSE(numbers.header);
  EXPECT_EQ(numbers.rows.size(), 2u);
  // A header only at the top: a word further down is a refused row.
  const PastedPairs::Block late = PastedPairs::read("650,23\ntemperature,pressure");
  // Only the first line can be a header, so a word row further down stays a row and is refused.
  EXPECT_FALSE(late.header);
  ASSERT_EQ(late.rows.size(), 2u);
  EXPECT_FALSE(late.rows[1].values);
}

}  // namespace
