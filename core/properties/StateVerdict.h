// Whether what the equation answers is a state of water: the one rule by
// which every front end (the windows' tables, zizo's subcommands, Python)
// tells a result from "no solution".
//
// The equation answers every input with numbers. Some are no state at all:
// - r = theta = 0 away from the critical point: the evaluator found no r and
//   theta for this temperature and density (its iteration gave up), and its
//   numbers are those of the critical point's neighbourhood, not of this
//   state. At the critical point itself r = 0 is the answer.
// - an r and theta that do not solve the model's equations (far outside the
//   range, where the evaluator's Newton steps find no solution);
// - a negative pressure, or one that is not a finite number;
// - a coexistence table whose vapour density is not positive: far below the
//   stated range (under about 569 K) the coexistence formulas leave their
//   domain and the whole table, pressure included, is placeholders; so is a
//   two-phase answer at such a temperature (a negative vapour volume).
// The rule looks at one answer at a time: it does not depend on how often the
// evaluator ends with r = theta = 0.
#pragma once

#include <cmath>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Derivatives.h"
#include "core/eos/Evaluation.h"
#include "core/eos/State.h"

namespace StateVerdict {

// Within a few parts in 10^12 of the critical temperature and molar volume,
// where r is 0 to the precision of the inputs.
inline bool atCriticalPoint(double T, double V) {
  constexpr double Near = 1e-12;
  return std::fabs(T - Globals::Constants::CriticalTemperature) <= Near * Globals::Constants::CriticalTemperature &&
         std::fabs(V - Globals::Constants::CriticalMolarVolume) <= Near * Globals::Constants::CriticalMolarVolume;
}

// The evaluator's answer at T (K) and V (cm3/mol): its pressure P (MPa), r
// and theta.
inline bool isState(double T, double V, double P, double r, double theta) {
  if (!(T > 0.0) || !(V > 0.0) || !std::isfinite(T) || !std::isfinite(V)) return false;
  if (!std::isfinite(P) || P < 0.0) return false;
  if (r == 0.0 && theta == 0.0) return atCriticalPoint(T, V);
  return Globals::solvesModel(T, V, r, theta);
}

// Both coexisting densities of a two-phase answer are densities.
inline bool coexistingPhasesExist(double theta, double rhoLiquid, double rhoVapour) {
  if (!Globals::twoPhaseTheta(theta)) return true;
  return rhoLiquid > 0.0 && rhoVapour > 0.0 && std::isfinite(rhoLiquid) && std::isfinite(rhoVapour);
}

// Levelt_Sengers(0, T, V) by name.
inline bool isState(double T, double V, const Globals::Evaluation& pressure) {
  return coexistingPhasesExist(pressure.theta, pressure.rhoLiquid, pressure.rhoVapour) &&
         isState(T, V, pressure.value, pressure.r, pressure.theta);
}

inline bool isState(const Globals::ThermodynamicState& s) {
  return coexistingPhasesExist(s.theta, s.rhoLiquid, s.rhoVapour) && isState(s.T, s.V, s.P, s.r, s.theta);
}

// Saturation's table at one temperature: both phases exist and the
// saturation pressure is one.
inline bool isCoexistence(const Globals::Coexistence& c) {
  return std::isfinite(c.P) && c.P >= 0.0 && c.vapour.density > 0.0 && std::isfinite(c.vapour.density) &&
         c.liquid.density > 0.0 && std::isfinite(c.liquid.density);
}

}  // namespace StateVerdict
