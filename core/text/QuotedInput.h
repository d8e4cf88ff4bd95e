// Raw input (a value, a column name, a path, what was typed into an entry)
// as every message of the program quotes it, so that a message stays short
// and a terminal or a window shows it as it was typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace QuotedInput {

// In single quotes, at most 40 characters, control characters and bytes that
// are not UTF-8 escaped (\n, \t, \x1b, ...), "..." after the quote where it
// was cut.
std::string quoteInput(std::string_view text);
// The same escapes for a longer text, without quotes: at most mostCharacters,
// then "..." (or *cut set, when given).
std::string shownText(std::string_view text, std::size_t mostCharacters, bool* cut = nullptr);

}  // namespace QuotedInput
