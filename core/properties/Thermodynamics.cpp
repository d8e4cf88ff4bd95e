/*
 * Finds the state of water at a temperature and pressure. phaseChoice picks the side of the
 * coexistence curve, the volume search solves on that side, and evaluate fills a Result from the
 * state at the root. IsobarPhaseChoice keeps one pressure's saturation temperature across calls,
 * so most temperatures along an isobar are decided without another coexistence lookup.
 */
#include "core/properties/Thermodynamics.h"

#include <cmath>
#include <limits>

#include "core/eos/Coexistence.h"
#include "core/eos/Globals.h"
#include "core/eos/Searches.h"
#include "core/eos/State.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/StateVerdict.h"

namespace Thermodynamics {

std::int64_t phaseChoice(double T, double P) {
  const double dividing = Globals::coexistence(T).P;
  // A NaN pressure or dividing pressure makes the comparison false and lands on the vapour side,
  // 1.
  return P > dividing ? 0 : 1;
}

std::int64_t IsobarPhaseChoice::at(double T) {
  if (T >= SaturationTemperature::LowestTemperature && T < Globals::Constants::CriticalTemperature) {
    // looked_ stops the lookup from running again even when it failed: saturation_ then stays
    // empty and every T falls through to phaseChoice.
    if (!looked_) {
      saturation_ = SaturationTemperature::at(P_);
      looked_ = true;
    }
    // Example: a saturation temperature of 600 K gives a band of 6e-7 K, so T = 599 K returns 0
    // (liquid) directly, while a T inside the band goes to phaseChoice.
    if (saturation_ && std::fabs(T - *saturation_) > SaturationBand * *saturation_) return T < *saturation_ ? 0 : 1;
  }
  return phaseChoice(T, P_);
}

std::int64_t sideOfRoot(double T, std::int64_t side, double V) {
  using namespace Globals::Constants;
  if (T < CriticalTemperature || !(V > 0.0)) return side;
  return MolarFactor / V > CriticalDensity ? 0 : 1;
}

Result evaluate(double T, double P) {
  Result s;
  const std::int64_t searched = phaseChoice(T, P);
  s.side = searched;
  const Globals::SolvedVolume solved = Globals::volumeWithEvaluation(T, P, searched);
  s.V = solved.V;
  // On either early return solved stays false and side is still the side searched; a root rejected
  // by StateVerdict keeps its V.
  if (!(s.V > 0.0)) return s;
  // The root must be a state of water, by the rule every front end applies.
  if (!StateVerdict::isState(T, s.V, Globals::Evaluation(Globals::Levelt_Sengers(0, T, s.V)))) return s;
  s.side = sideOfRoot(T, searched, s.V);
  s.solved = true;

  // The state at the root: the evaluator's functions of state, and its exact
  // heat capacities.
  const Globals::ThermodynamicState st = Globals::stateFrom(T, s.V, solved.atRoot);
  s.U = st.U;
  s.H = st.H;
  s.A = st.A;
  s.mu = st.mu;
  s.S = st.S;
  s.Cv = st.Cv;
  s.Cp = st.Cp;
  s.cpSolved = st.derivativesExact && std::isfinite(st.Cp);
  // NaN rather than an inexact value, so callers test cpSolved or see NaN.
  if (!s.cpSolved) s.Cp = std::numeric_limits<double>::quiet_NaN();
  return s;
}

}  // namespace Thermodynamics
