// A process path: states read from CSV as zizo state --input reads them, a
// header naming two inputs ("pressure,enthalpy"; "root" may follow) and one
// state per line, every value in the core's unit (K, cm3/mol, MPa, kg/m3,
// J/mol, J/(mol K)). Each row is solved by the any-two solver; a row without
// a state is kept by its line with the reason.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/eos/State.h"
#include "core/properties/InputPair.h"

namespace ProcessPath {

// The most rows a path holds; the rest of a longer file is reported, not read.
inline constexpr std::size_t MostRows = 10000;

struct Step {
  std::size_t line = 0;  // 1 is the header
  std::array<InputPair::Input, 2> inputs{};
  Globals::ThermodynamicState state;
};

struct Rejected {
  std::size_t line = 0;
  std::string reason;
};

struct Path {
  std::vector<Step> steps;
  std::vector<Rejected> rejected;
  // Why nothing could be read (no header, a header that does not name two
  // inputs); empty when the header was read.
  std::string error;
};

Path read(std::string_view csv);

}  // namespace ProcessPath
