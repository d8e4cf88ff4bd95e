// Numbers to text and text to numbers, the one place where either happens.
// Independent of the user's locale: "." is always the decimal point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

// The shortest text that reads back to the same double; "inf", "-inf", "nan".
// Files and the command line write every number this way.
std::string format(double value);

// Significant digits for what people read: AllDigits is the shortest
// round-trip text of format().
inline constexpr int AllDigits = 0;

// The value rounded to significantDigits significant digits, written as the
// shortest text of that rounded value (225.191, not 225.19099999999997;
// 0.005974067742; 1.23456789e+12 from 10 digits on). significantDigits of
// AllDigits, below 1 or above 17 gives format(value).
std::string readable(double value, int significantDigits);

// Strict reading: blanks around the number are ignored, the rest must be one
// finite decimal number ("+" allowed, exponent allowed). Anything else,
// including an empty text, infinities, not-a-numbers and values out of the
// range of double, gives no value.
std::optional<double> parse(std::string_view text);

}  // namespace NumberText
