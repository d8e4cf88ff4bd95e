#include "core/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace NumberText {

std::string format(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[32];  // the shortest round-trip form of a double needs at most 24
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) return "nan";  // cannot happen with 32 characters
  return std::string(buffer, end);
}

std::string readable(double value, int significantDigits) {
  if (significantDigits < 1 || significantDigits > 17 || !std::isfinite(value)) return format(value);
  // The general format with a precision rounds to that many significant
  // digits and drops the trailing zeros, as printf's %g does.
  char buffer[40];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
  if (ec != std::errc{}) return format(value);
  return std::string(buffer, end);
}

std::optional<double> parse(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace NumberText
