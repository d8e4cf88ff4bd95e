// Numbers to text and text to numbers, the one place where either happens.
// Independent of the user's locale: "." is always the decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

// The shortest text that reads back to the same double; "inf", "-inf", "nan".
std::string format(double value);

// Strict reading: blanks around the number are ignored, the rest must be one
// finite decimal number ("+" allowed, exponent allowed). Anything else,
// including an empty text, infinities, not-a-numbers and values out of the
// range of double, gives no value.
std::optional<double> parse(std::string_view text);

// Forgiving reading of an entry field: empty text, and text that is not a
// number, read as 0.
double readEntry(std::string_view text);

}  // namespace NumberText
