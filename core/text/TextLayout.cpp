/*
 * Provides the names of the layouts, quoting for JSON strings, and blank-padding of text columns
 * by counted characters.
 */
#include "core/text/TextLayout.h"

#include <algorithm>

namespace TextLayout {

std::optional<Format> parseFormat(std::string_view name) {
  if (name == "text") return Format::Text;
  if (name == "csv") return Format::Csv;
  if (name == "json") return Format::Json;
  return std::nullopt;
}

std::string jsonQuoted(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += Hex[static_cast<unsigned char>(c) >> 4];
          out += Hex[static_cast<unsigned char>(c) & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::size_t displayWidth(std::string_view text) {
  // Counts each byte that is not a continuation byte: "˚C" is three bytes and two characters.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void padTo(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  // Text as wide as width or wider gets no blanks; a width of 0 only appends the text.
  for (std::size_t w = displayWidth(text); w < width; ++w) out += ' ';
}

}  // namespace TextLayout
