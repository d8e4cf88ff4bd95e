/*
 * Reads a pasted block in two passes. The first splits the text into numbered non-empty lines and
 * decides, from every tab-separated field, whether the block uses a decimal comma. The second
 * turns each line into a header, a Row holding a pair, or a Row holding a refusal. thousandsLike
 * and plainDecimalComma classify a comma inside one field. tabNumber applies that classification
 * with the block's decision, while comma-separated fields go through NumberText::parse alone.
 */
#include "core/text/PastedPairs.h"

#include <algorithm>
#include <cctype>

#include "core/text/NumberText.h"

namespace PastedPairs {

namespace {

// Strips spaces, carriage returns and the quotes a spreadsheet puts around a cell; tabs stay,
// since they separate the columns.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r' || s.front() == '"')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '"')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    fields.push_back(trim(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  // A spreadsheet's empty cells after the two columns.
  while (fields.size() > 2 && fields.back().empty()) fields.pop_back();
  // "650\t23\t\t" thus gives two fields, but a row never shrinks below two fields, so "650\t\t"
  // keeps its empty second field.
  return fields;
}

bool digitsOnly(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// "22,046": a comma that may separate thousands.
bool thousandsLike(std::string_view field) {
  const std::size_t comma = field.find(',');
  if (comma == std::string_view::npos || field.find(',', comma + 1) != std::string_view::npos) return false;
  std::string_view before = field.substr(0, comma);
  if (!before.empty() && (before.front() == '-' || before.front() == '+')) before.remove_prefix(1);
  const std::string_view after = field.substr(comma + 1);
  // "0,123" is excluded because a thousands group never follows a lone 0, so that field can only
  // be decimal. "-1,234" passes once its sign is removed.
  return before.size() >= 1 && before.size() <= 3 && before != "0" && digitsOnly(before) && after.size() == 3 &&
         digitsOnly(after);
}

// "650,5": a decimal comma that can be nothing else.
bool plainDecimalComma(std::string_view field) {
  const std::size_t comma = field.find(',');
  // The field must read as a number once its comma becomes a point: "650,5" gives 650.5, while
  // "22,046" fails as thousands-like.
  return comma != std::string_view::npos && field.find(',', comma + 1) == std::string_view::npos &&
         field.find('.') == std::string_view::npos && !thousandsLike(field) &&
         NumberText::parse(std::string(field.substr(0, comma)) + "." + std::string(field.substr(comma + 1)));
}

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A number of a tab-separated row; refusal says why there is none.
std::optional<double> tabNumber(std::string_view field, bool decimalComma, std::string& refusal) {
  const std::size_t comma = field.find(',');
  if (comma == std::string_view::npos) {
    if (auto v = NumberText::parse(field)) return v;
    refusal = quoted(field) + " is not a number";
    return std::nullopt;
  }
  // Both marks, or two commas, could be grouping plus decimal in either convention, so no reading
  // is chosen.
  if (field.find('.') != std::string_view::npos || field.find(',', comma + 1) != std::string_view::npos) {
    refusal = quoted(field) + " reads two ways (\".\" and \",\" both)";
    return std::nullopt;
  }
  if (thousandsLike(field) && !decimalComma) {
    refusal = quoted(field) + " reads two ways (a decimal comma or a thousands separator): write it with \".\"";
    return std::nullopt;
  }
  // With the block's decimal comma, "22,046" becomes 22.046.
  if (auto v = NumberText::parse(std::string(field.substr(0, comma)) + "." + std::string(field.substr(comma + 1))))
    return v;
  refusal = quoted(field) + " is not a number";
  return std::nullopt;
}

}  // namespace

Block read(std::string_view text) {
  std::vector<std::pair<std::size_t, std::string_view>> lines;
  std::size_t number = 0;
  // The loop runs once past the last newline, so a final line without one is still read; the empty
  // piece after a trailing newline is dropped as blank. number counts blank lines too, so
  // Row::line matches the pasted text.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    ++number;
    const std::string_view line = text.substr(start, end - start);
    if (!trim(line).empty()) lines.emplace_back(number, line);
    start = end + 1;
  }

  // The block shows the decimal comma when a tab-separated number has one
  // that can be nothing else.
  bool decimalComma = false;
  // The decision covers the whole block, so a "650,5" on the last row lets a "22,046" on the first
  // row be read.
  for (const auto& [n, line] : lines)
    if (line.find('\t') != std::string_view::npos)
      for (std::string_view f : split(line, '\t')) decimalComma = decimalComma || plainDecimalComma(f);

  Block block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].second;
    const bool tabs = line.find('\t') != std::string_view::npos;
    const std::vector<std::string_view> fields = split(line, tabs ? '\t' : ',');
    Row row;
    row.line = lines[i].first;
    if (fields.size() >= 1) row.texts[0] = std::string(fields[0]);
    if (fields.size() >= 2) row.texts[1] = std::string(fields[1]);

    // The header: a first line of two fields that are no numbers.
    if (i == 0 && fields.size() == 2 && !NumberText::parse(fields[0]) && !NumberText::parse(fields[1]) &&
        !plainDecimalComma(fields[0]) && !thousandsLike(fields[0])) {
      // Only the first non-empty line can be the header, and a first field like "650,5" or
      // "22,046" counts as a number here, so such a line stays data.
      block.header = std::array<std::string, 2>{std::string(fields[0]), std::string(fields[1])};
      continue;
    }
    // Three or four comma-separated numbers could be two decimal-comma numbers split either way,
    // as in "650,5,23". A comma row whose fields do not all parse falls through to the column
    // count.
    if (!tabs && (fields.size() == 3 || fields.size() == 4) &&
        std::all_of(fields.begin(), fields.end(),
                    [](std::string_view f) { return NumberText::parse(f).has_value(); })) {
      row.refusal = "\"" + std::string(trim(line)) +
                    "\" reads two ways (a decimal comma in a comma-separated row): separate the columns with a tab";
    } else if (fields.size() != 2) {
      row.refusal = "\"" + std::string(trim(line)) + "\" is not two columns";
    } else if (tabs) {
      std::string why;
      const auto a = tabNumber(fields[0], decimalComma, why);
      // The second field is read only when the first succeeded, so why keeps the first reason.
      const auto b = a ? tabNumber(fields[1], decimalComma, why) : std::nullopt;
      if (a && b)
        row.values = std::array<double, 2>{*a, *b};
      else
        row.refusal = why;
    } else {
      const auto a = NumberText::parse(fields[0]);
      const auto b = NumberText::parse(fields[1]);
      if (a && b)
        row.values = std::array<double, 2>{*a, *b};
      else
        row.refusal = quoted(a ? fields[1] : fields[0]) + " is not a number";
    }
    block.rows.push_back(std::move(row));
  }
  return block;
}

}  // namespace PastedPairs
