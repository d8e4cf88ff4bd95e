/*
 * Builds the whole state from one evaluation at (T, V). state() runs Levelt_Sengers once with
 * selector 0 and hands the array to stateFrom(). stateFrom() copies r, theta and the coexisting
 * densities and sorts the state into one or two phases. It then takes the functions of state and
 * the derivatives from stateTermsAt() at that same r and theta, and adds the lever-rule vapour
 * fraction and the per-kilogram values.
 */
#include "core/eos/State.h"

#include <cmath>
#include <limits>

#include "core/eos/Constants.h"
#include "core/eos/Derivatives.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"

namespace Globals {

namespace {

using namespace Constants;

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

ThermodynamicState state(double T, double V) { return stateFrom(T, V, Levelt_Sengers(0, T, V)); }

ThermodynamicState stateFrom(double T, double V, const PropertyArray& atTV) noexcept {
  const Evaluation e(atTV);
  ThermodynamicState s;
  s.T = T;
  s.V = V;
  s.density = MolarFactor / V;

  s.r = e.r;
  s.theta = e.theta;
  s.rhoLiquid = e.rhoLiquid;
  s.rhoVapour = e.rhoVapour;
  // The evaluator's own classification, with the same comparisons.
  const bool twoPhase = T < CriticalTemperature && s.density > e.rhoVapour && e.rhoLiquid > s.density;
  s.phase = twoPhase ? Phase::TwoPhase : Phase::OnePhase;

  // Passing the evaluator's r and theta keeps mu, U, A, H and S consistent with the pressure in
  // element 0.
  const Internal::StateTerms terms = Internal::stateTermsAt(T, V, s.r, s.theta, twoPhase);
  const FunctionsOfState& f = terms.functions;
  s.P = e.value;
  s.mu = f.mu;
  s.U = f.U;
  s.A = f.A;
  s.H = f.H;
  s.S = f.S;

  s.vapourFraction = NotANumber;
  if (twoPhase) {
    const double liquidV = MolarFactor / e.rhoLiquid;
    const double vapourV = MolarFactor / e.rhoVapour;
    // Lever rule in molar volume: liquidV 20, vapourV 40 and V 25 give 5 / 20 = 0.25.
    s.vapourFraction = (V - liquidV) / (vapourV - liquidV);
  }

  s.derivativesExact = terms.derivativesExact;
  const Derivatives& d = terms.derivatives;
  if (s.derivativesExact) {
    s.Cv = d.Cv;
    s.Cp = d.Cp;
    s.kappaT = d.kappaT;
    s.alphaP = d.alphaP;
    s.dP_dT_V = d.dP_dT_V;
    s.dP_drho_T = d.dP_drho_T;
    s.w = d.w;
    s.jouleThomson = d.jouleThomson;
    s.cpCvRatio = d.cpCvRatio;
  } else {
    // Without an exact solution every derivative is not a number, and so are the per-kilogram Cv
    // and Cp derived from them.
    s.Cv = s.Cp = s.kappaT = s.alphaP = s.dP_dT_V = s.dP_drho_T = s.w = s.jouleThomson = s.cpCvRatio = NotANumber;
  }

  s.perKilogram.mu = s.mu / MolarMass;
  s.perKilogram.U = s.U / MolarMass;
  s.perKilogram.A = s.A / MolarMass;
  s.perKilogram.H = s.H / MolarMass;
  s.perKilogram.S = s.S / MolarMass;
  s.perKilogram.Cv = s.Cv / MolarMass;
  s.perKilogram.Cp = s.Cp / MolarMass;
  return s;
}

}  // namespace Globals
