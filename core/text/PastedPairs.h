// Rows of two numbers pasted from a spreadsheet: one pair of inputs per line,
// the two columns separated by a tab or by a comma, with an optional header
// line naming the two quantities.
//
// Numbers are written with "." as the decimal point. A decimal comma is read
// only in a tab-separated row, where it cannot be the separator; a comma
// followed by exactly three digits ("22,046") could also be a thousands
// separator and is read as a decimal comma only when another tab-separated
// number of the block shows the decimal comma ("650,5"). A row that reads two
// ways is refused with the reason, never guessed: a comma-separated row of
// three or four numbers ("650,5,23": 650.5 and 23, or 650 and 5.23), a
// number with both "." and ",", or "22,046" alone.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PastedPairs {

struct Row {
  std::size_t line = 0;                         // 1 for the first line of the text
  std::array<std::string, 2> texts;             // the two fields as pasted (trimmed)
  std::optional<std::array<double, 2>> values;  // the pair, or nothing when refused
  std::string refusal;                          // why the row gives no pair
};

struct Block {
  // The header's two fields (trimmed), when the first line is one.
  std::optional<std::array<std::string, 2>> header;
  std::vector<Row> rows;  // every non-empty line after the header
};

Block read(std::string_view text);

}  // namespace PastedPairs
