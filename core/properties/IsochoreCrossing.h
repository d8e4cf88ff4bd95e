// Where an isochore meets the coexistence curve: the temperature at which the
// saturated density of one branch equals the isochore's density. Below it the
// isochore runs through the two-phase region, above it through one phase.
#pragma once

#include <optional>

namespace IsochoreCrossing {

struct Crossing {
  double T = 0.0;        // K
  double P = 0.0;        // saturation pressure at T, MPa
  double density = 0.0;  // the saturated density of the branch met at T, kg/m3
  bool liquid = false;   // the liquid branch (isochore denser than critical), else the vapour branch
};

// The crossing of the isochore of molar volume V (cm3/mol) with the
// coexistence curve at a temperature from tmin to tmax (K), both included.
// Found by bisection on the saturated density of the branch the isochore's
// density lies on, down to neighbouring doubles; no value when the isochore
// does not meet the curve inside the range (or V is not a positive number).
std::optional<Crossing> find(double V, double tmin, double tmax);

}  // namespace IsochoreCrossing
