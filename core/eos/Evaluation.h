// Levelt_Sengers' five numbers by name.
#pragma once

#include "core/eos/Globals.h"

namespace Globals {

// The theta of a two-phase state: exactly 1 as Levelt_Sengers gives it, or -1
// on its vapour branch.
inline bool twoPhaseTheta(double theta) { return theta == 1.0 || theta == -1.0; }

struct Evaluation {
  explicit Evaluation(const PropertyArray& a) : value(a[0]), r(a[1]), theta(a[2]), rhoLiquid(a[3]), rhoVapour(a[4]) {}

  double value;      // the property of the selector: P in MPa, mu, U, A, H in J/mol, S in J/(mol K)
  double r;          // Schofield's distance from the critical point
  double theta;      // Schofield's angle: exactly 1 for a two-phase state
  double rhoLiquid;  // coexisting liquid density below 647.067 K, kg/m3; else 0
  double rhoVapour;  // coexisting vapour density below 647.067 K, kg/m3; else 0

  bool twoPhase() const { return twoPhaseTheta(theta); }
};

}  // namespace Globals
