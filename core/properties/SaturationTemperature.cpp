/*
 * Inverts the saturation pressure by bisection, finding the temperature between LowestTemperature
 * and the critical temperature where Globals::coexistence reaches P.
 */
#include "core/properties/SaturationTemperature.h"

#include <cmath>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"

namespace SaturationTemperature {

std::optional<double> at(double P) {
  if (!std::isfinite(P)) return std::nullopt;
  const auto excess = [P](double T) { return Globals::coexistence(T).P - P; };
  double a = LowestTemperature;
  double b = Globals::Constants::CriticalTemperature;
  double fa = excess(a);
  double fb = excess(b);
  if (fa == 0.0) return a;
  if (fb == 0.0) return b;
  // A P outside the curve's span, or an end whose excess is not a number, gives no value.
  if (!(fa < 0.0 && fb > 0.0)) return std::nullopt;
  // The pressure rises over the span: halve until the ends are neighbouring doubles.
  for (;;) {
    const double m = a + (b - a) / 2.0;
    if (m <= a || m >= b) break;
    const double fm = excess(m);
    if (fm == 0.0) return m;
    if (fm < 0.0) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
  }
  // Returns the end whose pressure lies nearer P.
  return -fa <= fb ? a : b;
}

}  // namespace SaturationTemperature
