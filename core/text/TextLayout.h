// The layouts results are written in, for the command line and the windows'
// files alike: aligned text for a person, CSV, JSON.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace TextLayout {

enum class Format { Text, Csv, Json };

// "text", "csv" or "json".
std::optional<Format> parseFormat(std::string_view name);

// The text of a cell whose search failed, in the text layout.
inline constexpr std::string_view NoSolutionText = "no solution";
// The text of a quantity that does not apply to the state (the transport
// properties of a two-phase mixture), where a window names it.
inline constexpr std::string_view NotApplicableText = "not applicable";
// The narrowest column of the text layout: the longest shortest-round-trip
// double has 24 characters.
inline constexpr std::size_t TextColumnWidth = 26;

// The text as a JSON string, quotes and escapes included.
std::string jsonQuoted(std::string_view text);

// Characters as a reader counts them: UTF-8 continuation bytes do not count.
std::size_t displayWidth(std::string_view text);
// Appends text, then blanks up to width characters.
void padTo(std::string& out, std::string_view text, std::size_t width);

}  // namespace TextLayout
