#include "core/text/QuotedInput.h"

namespace QuotedInput {

namespace {

// The length of the UTF-8 sequence that starts text, 0 when it is not one
// (a stray continuation byte, an overlong or cut sequence).
std::size_t utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else
    return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;  // overlong
  if (lead == 0xED && byte(1) > 0x9F) return 0;  // a surrogate
  if (lead == 0xF0 && byte(1) < 0x90) return 0;  // overlong
  if (lead == 0xF4 && byte(1) > 0x8F) return 0;  // beyond U+10FFFF
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;  // C1 controls: a terminal may obey them
  return length;
}

}  // namespace

std::string shownText(std::string_view text, std::size_t mostCharacters, bool* cut) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string quoted;
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size() && characters < mostCharacters) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      quoted += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? utf8Length(text.substr(i)) : 0; length > 0) {
      quoted.append(text.substr(i, length));
      i += length;
    } else {
      // A control character or a byte that is not UTF-8: shown, never obeyed.
      switch (c) {
        case '\n':
          quoted += "\\n";
          break;
        case '\t':
          quoted += "\\t";
          break;
        case '\r':
          quoted += "\\r";
          break;
        default:
          quoted += "\\x";
          quoted += Hex[c >> 4];
          quoted += Hex[c & 0xF];
      }
      ++i;
    }
    ++characters;
  }
  if (cut) *cut = i < text.size();
  if (!cut && i < text.size()) quoted += "...";
  return quoted;
}

std::string quoteInput(std::string_view text) {
  bool cut = false;
  std::string quoted(1, '\'');
  quoted += shownText(text, 40, &cut);
  quoted += '\'';
  if (cut) quoted += "...";
  return quoted;
}

}  // namespace QuotedInput
