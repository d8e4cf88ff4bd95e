// Numbers as every front end shows them, where that differs from the
// evaluator's own.
#pragma once

#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/State.h"

namespace Shown {

// Levelt_Sengers gives theta = 1 for every two-phase state; a two-phase state
// on the vapour side of the critical isochore (V above the critical molar
// volume, cm3/mol) is shown with theta = -1, the branch of the coexistence
// curve it lies on. Every front end shows theta by this one rule: the point
// windows, the isochore table and its export file, the command line and Python.
inline double theta(double theta, bool twoPhase, double V) {
  return twoPhase && V > Globals::Constants::CriticalMolarVolume ? -1.0 : theta;
}
inline double theta(const Globals::Evaluation& e, double V) { return theta(e.theta, e.twoPhase(), V); }
inline double theta(const Globals::ThermodynamicState& s) {
  return theta(s.theta, s.phase == Globals::Phase::TwoPhase, s.V);
}

}  // namespace Shown
