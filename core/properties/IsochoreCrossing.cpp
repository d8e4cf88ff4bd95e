#include "core/properties/IsochoreCrossing.h"

#include <algorithm>
#include <cmath>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"

namespace IsochoreCrossing {

std::optional<Crossing> find(double V, double tmin, double tmax) {
  using Globals::Constants::CriticalDensity;
  using Globals::Constants::CriticalTemperature;
  using Globals::Constants::MolarFactor;
  if (!(V > 0.0) || !std::isfinite(V) || !(tmin <= tmax) || !std::isfinite(tmin)) return std::nullopt;
  const double density = MolarFactor / V;
  // The curve ends at the critical temperature; at and below 0 K there is none.
  const double low = std::max(tmin, std::nextafter(0.0, 1.0));
  const double high = std::min(tmax, CriticalTemperature);
  if (!(low <= high)) return std::nullopt;

  // The liquid branch falls towards the critical density as T rises, the
  // vapour branch rises towards it: an isochore denser than critical meets the
  // liquid branch, a lighter one the vapour branch.
  const bool liquid = density >= CriticalDensity;
  const int side = liquid ? 0 : 1;
  // Positive while the isochore lies inside the two-phase region.
  const auto inside = [&](double T) {
    const double saturated = Globals::coexistence(T).phase(side).density;
    return liquid ? saturated - density : density - saturated;
  };

  double a = low;
  double b = high;
  double fa = inside(a);
  double fb = inside(b);
  if (std::isnan(fa) || std::isnan(fb)) return std::nullopt;
  double T = 0.0;
  if (fa == 0.0) {
    T = a;
  } else if (fb == 0.0) {
    T = b;
  } else if ((fa > 0.0) == (fb > 0.0)) {
    return std::nullopt;
  } else {
    // Halve until the two ends are neighbouring doubles.
    for (;;) {
      const double m = a + (b - a) / 2.0;
      if (m <= a || m >= b) break;
      const double fm = inside(m);
      if (fm == 0.0) {
        a = b = m;
        fa = fb = 0.0;
        break;
      }
      if ((fm > 0.0) == (fa > 0.0)) {
        a = m;
        fa = fm;
      } else {
        b = m;
        fb = fm;
      }
    }
    T = std::fabs(fa) <= std::fabs(fb) ? a : b;
  }
  const Globals::Coexistence s = Globals::coexistence(T);
  return Crossing{T, s.P, s.phase(side).density, liquid};
}

}  // namespace IsochoreCrossing
