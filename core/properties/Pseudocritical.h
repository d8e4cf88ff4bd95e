// The pseudocritical line: above the critical pressure an isobar crosses no
// coexistence curve, but its isobaric heat capacity rises to a sharp maximum
// where the fluid turns from dense to dilute. That temperature, found from
// the state's exact Cp, continues the coexistence curve into one phase.
#pragma once

#include <optional>

namespace Pseudocritical {

// The hottest temperature it looks at, K: the line leaves the stated range
// (695 K) at about 36.4 MPa and reaches about 705 K at 40 MPa.
inline constexpr double HighestTemperature = 767.067;

// The temperature (K) of the maximum of Cp along the isobar P (MPa), found to
// within 1e-9 K; no value at or below the critical pressure, for a pressure
// that is not a number, or where the maximum lies above HighestTemperature.
std::optional<double> temperature(double P);

}  // namespace Pseudocritical
