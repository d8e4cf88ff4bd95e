// What the property layer needs of the equation's searches beyond
// core/eos/Globals.h: the molar volume search with the evaluation at its root,
// and the whole state built on an evaluation already made.
#pragma once

#include <cstdint>

#include "core/eos/Globals.h"
#include "core/eos/State.h"

namespace Globals {

// Volume's search, handing back with the root the evaluation there
// (selector 0), as Levelt_Sengers(0, T, V) gives it: the search's own last
// evaluation when that was at the root, else one more. atRoot is meaningful
// only when V > 0. The root is Volume's, bit for bit.
struct SolvedVolume {
  double V = 0.0;
  PropertyArray atRoot{};
};
SolvedVolume volumeWithEvaluation(double T, double P, std::int64_t phase) noexcept;

// state(T, V) from the evaluation Levelt_Sengers(0, T, V) already made.
ThermodynamicState stateFrom(double T, double V, const PropertyArray& atTV) noexcept;

}  // namespace Globals
