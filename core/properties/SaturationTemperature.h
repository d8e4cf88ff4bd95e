// The saturation temperature of a pressure: where an isobar meets the
// coexistence curve.
#pragma once

#include <optional>

namespace SaturationTemperature {

// The coexistence curve's pressure rises with temperature from 570 K, just
// above where its vapour density turns negative (about 569.13 K, 9.9 MPa),
// up to the critical point; below about 549 K it falls again.
inline constexpr double LowestTemperature = 570.0;  // K

// The temperature (K) from LowestTemperature to the critical temperature at
// which Saturation's pressure, cell (0,0), equals P (MPa): found by bisection
// down to neighbouring doubles, the one whose pressure is closer to P. No
// value for a pressure outside the curve's pressures over that span (above
// the critical pressure, below about 9.9 MPa) or that is not a number.
std::optional<double> at(double P);

}  // namespace SaturationTemperature
