#include "core/properties/Pseudocritical.h"

#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"

namespace Pseudocritical {

namespace {

using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;

// Cp (J/(mol K)) of the one state at T and P above the critical temperature;
// not a number where the volume search or the derivatives fail.
double cpAt(double T, double P) {
  const double V = Globals::Volume(T, P, 0);
  if (!(V > 0.0)) return NAN;
  const Globals::ThermodynamicState s = Globals::state(T, V);
  return s.derivativesExact ? s.Cp : NAN;
}

}  // namespace

std::optional<double> temperature(double P) {
  if (!(P > CriticalPressure) || !std::isfinite(P)) return std::nullopt;
  // The peak narrows without bound as P nears the critical pressure: sample
  // the distance from the critical temperature in equal ratios, 1e-6 K up.
  constexpr int Samples = 400;
  const double span = HighestTemperature - CriticalTemperature;
  const double ratio = std::pow(span / 1e-6, 1.0 / Samples);
  double below = CriticalTemperature;
  double best = NAN;
  double bestCp = -INFINITY;
  double above = NAN;
  double previous = CriticalTemperature;
  for (int k = 0; k <= Samples; ++k) {
    const double T = CriticalTemperature + 1e-6 * std::pow(ratio, k);
    const double cp = cpAt(T, P);
    if (cp > bestCp) {
      bestCp = cp;
      best = T;
      below = previous;
      above = NAN;
    } else if (std::isnan(above)) {
      above = T;
    }
    previous = T;
  }
  if (std::isnan(best) || std::isnan(above)) return std::nullopt;  // rising to the end: no maximum here
  // Golden-section search on the bracket around the highest sample.
  constexpr double InverseGolden = 0.6180339887498949;
  double a = below;
  double b = above;
  double c = b - InverseGolden * (b - a);
  double d = a + InverseGolden * (b - a);
  double fc = cpAt(c, P);
  double fd = cpAt(d, P);
  while (b - a > 1e-9) {
    if (fc > fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - InverseGolden * (b - a);
      fc = cpAt(c, P);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + InverseGolden * (b - a);
      fd = cpAt(d, P);
    }
  }
  return 0.5 * (a + b);
}

}  // namespace Pseudocritical
