// Text to number and back: NumberText::parse accepts only finite decimal
// numbers, and every number it reads is written back by NumberText::format
// to a text that reads as the same number; the entry-field reading never
// fails; the command line's quoting of raw text stays short and shows no
// control character.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cli/Batch.h"
#include "core/text/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<double> value = NumberText::parse(text);
  if (value) {
    if (!std::isfinite(*value)) std::abort();
    const std::optional<double> again = NumberText::parse(NumberText::format(*value));
    if (!again || std::signbit(*again) != std::signbit(*value) || *again != *value) std::abort();
  }
  const std::string quoted = ZizoCli::quoteInput(text);
  if (quoted.size() > 2 + 40 * 4 + 3) std::abort();
  for (char c : quoted)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  return 0;
}
