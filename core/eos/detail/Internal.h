// Pieces of the equation of state shared between its source files and its
// tests; not part of the public interface (core/Globals.h).
#pragma once

#include <cmath>
#include <cstdint>

#include "core/eos/Constants.h"
#include "core/eos/Derivatives.h"
#include "core/eos/Globals.h"
#include "core/eos/Searches.h"
#include "core/eos/State.h"
#include "core/numerics/RootFinders.h"

namespace Globals::Internal {

using Numerics::dampedSecant;
using Numerics::Evaluated;
using Numerics::NewtonOutcome;
using Numerics::safeguardedNewton;
using Numerics::SecantOutcome;

// One solution of the leading terms of the linear model: both values that the
// selector form of RTheta returns one at a time.
struct RThetaSolution {
  double r = 0.0;
  double theta = 0.0;
};

// Solves x = k0 theta r^beta, t = r (1 - b^2 theta^2) once. The theta hint
// matters only at the critical point (x and t both within 1e-12 of zero).
RThetaSolution solveRTheta(double thetaHint, double x, double t) noexcept;

// The powers of r that the density and energy terms need, formed once for
// each r and shared by every term that uses them.
struct RPowers {
  double beta = 0.0;                    // r^beta
  double betaPlusDelta = 0.0;           // r^(beta + Delta)
  double oneMinusAlpha = 0.0;           // r^(1 - alpha)
  double oneMinusAlphaPlusDelta = 0.0;  // r^((1 - alpha) + Delta)
};
RPowers powersOf(double r) noexcept;

// (1 + e)^p by its Taylor series to the e^8 term: for |e| up to
// ContinuedPower::MaxStep the first term left out is below 1e-19 relative.
struct PowerSeries {
  static constexpr int Terms = 8;
  double c[Terms + 1]{};
  constexpr explicit PowerSeries(double p) {
    c[0] = 1.0;
    for (int k = 1; k <= Terms; ++k) c[k] = c[k - 1] * (p - (k - 1)) / k;
  }
  // As many terms as |e| needs: the last term left out stays below 1e-17.
  constexpr double of(double e) const noexcept {
    const double a = std::fabs(e);
    if (a <= 4e-6) return 1.0 + e * (c[1] + e * c[2]);
    if (a <= 1e-4) return 1.0 + e * (c[1] + e * (c[2] + e * c[3]));
    double sum = c[Terms];
    for (int k = Terms - 1; k >= 0; --k) sum = c[k] + e * sum;
    return sum;
  }
};

// A power v^p continued from the last base at which it was formed: close to
// that base the series gives the same value to an ulp at a fraction of the
// cost of pow. Each continuation adds at most about an ulp, so after
// MaxChain of them the next value is formed by pow again.
struct ContinuedPower {
  static constexpr double MaxStep = 1e-2;
  static constexpr int MaxChain = 24;
  double base = NAN;  // no value yet
  double inverseBase = NAN;
  double value = 0.0;
  int chain = 0;

  // Restarts the chain from a value already formed at v.
  void restart(double v, double formed) noexcept {
    base = v;
    inverseBase = 1.0 / v;
    value = formed;
    chain = 0;
  }

  double at(double v, double p, const PowerSeries& series) noexcept {
    const double e = (v - base) * inverseBase;
    if (std::fabs(e) <= MaxStep && chain < MaxChain) {
      value *= series.of(e);
      ++chain;
    } else {
      value = std::pow(v, p);
      chain = 0;
    }
    base = v;
    inverseBase = 1.0 / v;
    return value;
  }
};

// What one solve of the linear model leaves for the next one of the same
// evaluation: the solution as a function of q (the only input of the
// equation in u), for a second-order predictor, and the powers near it.
struct LinearModelWarmStart {
  bool valid = false;
  double q = 0.0;
  double u = 0.0;
  double slope = 0.0;      // du/dq at the solution
  double curvature = 0.0;  // d2u/dq2 at the solution
  ContinuedPower tPower;   // |t|^beta
  ContinuedPower mPower;   // |1 - u^2|^beta
};

// The same solution as solveRTheta, to rounding: starts from the previous
// solution of the same evaluation when there is one, and falls back to
// solveRTheta (from its own start) whenever the warm start does not converge
// or converges on the wrong side of |u| = 1. The clamp onto the coexistence
// curve and the not-a-number path are decided as solveRTheta decides them.
RThetaSolution solveRThetaWarm(LinearModelWarmStart& warm, double thetaHint, double x, double t) noexcept;

// Levelt_Sengers, and when slopes is given, the slopes of the pressure at the
// (r, theta) it returns, from the same powers of r (no further pow).
PropertyArray evaluate(std::int64_t selector, double T, double V, PressureSlopes* slopes) noexcept;
inline PropertyArray evaluateWithSlopes(double T, double V, PressureSlopes* slopes) noexcept {
  return evaluate(0, T, V, slopes);
}

// What state() builds on besides the evaluation: the functions of state
// (functionsOfState) and the derivatives (derivativesAt) at (r, theta), the
// same numbers, with the powers of r they share formed once. For a one-phase
// state the derivatives count as exact only where (r, theta) solves the
// model's equations (both residuals within SolutionResidual): not at the
// critical point, where they are infinite or undefined.
// The largest residual, in reduced units, of either one-phase equation at the
// evaluator's (r, theta): its solution leaves residuals of a few 1e-16.
constexpr double SolutionResidual = 1e-12;

struct StateTerms {
  FunctionsOfState functions;
  Derivatives derivatives;
  bool derivativesExact = false;  // derivatives meaningful
};
StateTerms stateTermsAt(double T, double V, double r, double theta, bool twoPhase) noexcept;

// -1, 0 or +1 as a real (0 for 0 and for a not-a-number).
inline double sign(double v) noexcept { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The two searches, on any evaluator of the equation (T, V, slopes) ->
// property array with selector 0 that, when slopes is not null, also gives
// the pressure slopes there (as Internal::evaluate), so that tests can count
// the evaluations. First Newton's method on the pressure with its analytic
// slopes, inside a bracket that below the critical temperature keeps the
// molar volume on the chosen side of the coexistence curve; where that finds
// no root, the damped secant search from its fixed start points, so
// that no root it finds is lost. A root is returned only when it reproduces
// the pressure asked for (reproduces).
constexpr int NewtonEvaluationCap = 40;
constexpr double PressureResidualTolerance = 1e-6;  // relative to max(|P|, 1 MPa)

// An evaluation whose solve of the linear model ended without converging
// (r = 0 and theta = 0 away from the critical point) carries the background
// pressure alone: no guide for a search.
inline bool failedSolve(const PropertyArray& a) noexcept { return a[1] == 0.0 && a[2] == 0.0; }

inline bool reproduces(double residual, double P) noexcept {
  return std::fabs(residual) <= PressureResidualTolerance * std::fmax(std::fabs(P), 1.0);
}

template <class Evaluator>
double volumeSearch(Evaluator&& evaluate, double T, double P, std::int64_t phase) noexcept {
  using namespace Constants;
  constexpr double LiquidStart = 30.0;       // cm3/mol, phase 0 default
  constexpr double VapourStart = 100.0;      // cm3/mol, phase 1 default
  constexpr double CoexistenceOffset = 1.0;  // cm3/mol into the wanted phase
  constexpr double SecondOffset = 0.1;
  constexpr double MaxRelativeStep = 0.5;
  // Not a number or an infinity in T or P never gives a root: the search as
  // written ran its 500 passes on not-a-numbers and returned 0.
  if (!std::isfinite(T) || !std::isfinite(P)) return 0.0;

  double x0 = phase == 0 ? LiquidStart : VapourStart;
  double lo = 0.0;
  double hi = INFINITY;
  // Below the critical temperature the critical isochore lies inside the
  // two-phase band; start just beyond the coexisting volume of the wanted
  // side, and search only on that side.
  // (At or above it the coexisting densities are 0 and the probe decides nothing.)
  const PropertyArray probe = T < CriticalTemperature ? evaluate(T, CriticalMolarVolume, nullptr) : PropertyArray{};
  if (probe[2] == 1.0 || probe[2] == -1.0) {
    if (phase == 0 && probe[3] > 0.0) {
      hi = MolarFactor / probe[3];
      x0 = hi - CoexistenceOffset;
    }
    if (phase == 1 && probe[4] > 0.0) {
      lo = MolarFactor / probe[4];
      x0 = lo + CoexistenceOffset;
    }
  }
  if (x0 > lo && x0 < hi) {
    const auto pressure = [&](double V, bool withSlope) {
      PressureSlopes slopes{};
      const PropertyArray a = evaluate(T, V, withSlope ? &slopes : nullptr);
      Evaluated e{a[0] - P, slopes.dP_dV_T, !failedSolve(a)};
      // The two-phase band is no answer: it counts as lying beyond the side's root.
      if (a[2] == 1.0 || a[2] == -1.0) e.f = phase == 0 ? -INFINITY : INFINITY;
      return e;
    };
    // On the liquid side Newton starts no further out than the liquid start:
    // the isotherm is convex, and from the dense side the steps approach the
    // root without overshooting it.
    const double start = phase == 0 ? std::fmin(x0, LiquidStart) : x0;
    const NewtonOutcome n = safeguardedNewton(pressure, start, lo, hi, false, MaxRelativeStep, NewtonEvaluationCap);
    if (n.converged && reproduces(n.residual, P)) return n.root;
    if (n.collapsed && reproduces(n.closestResidual, P)) return n.closest;
  }
  const auto residual = [&](double V) { return P - evaluate(T, V, nullptr)[0]; };
  const SecantOutcome s = dampedSecant(residual, x0, x0 - SecondOffset);
  return reproduces(s.residual, P) ? s.root : 0.0;
}

template <class Evaluator>
double temperatureSearch(Evaluator&& evaluate, double P, double V) noexcept {
  using namespace Constants;
  constexpr double Start = CriticalTemperature;
  constexpr double SecondOffset = 1.0;
  constexpr double MaxRelativeStep = 0.1;
  if (!std::isfinite(P) || !std::isfinite(V)) return 0.0;

  const auto pressure = [&](double T, bool withSlope) {
    PressureSlopes slopes{};
    const PropertyArray a = evaluate(T, V, withSlope ? &slopes : nullptr);
    return Evaluated{a[0] - P, slopes.dP_dT_V, !failedSolve(a) && !(T < CriticalTemperature && !(a[4] > 0.0))};
  };
  // Newton starts where the critical isochore's slope, about 0.27 MPa/K,
  // would put the pressure; the secant keeps its fixed start.
  constexpr double TypicalSlope = 0.27;  // MPa/K
  const double guess = std::fmin(std::fmax(Start + (P - CriticalPressure) / TypicalSlope, Start - 60.0), Start + 150.0);
  const NewtonOutcome n = safeguardedNewton(pressure, guess, 0.0, INFINITY, true, MaxRelativeStep, NewtonEvaluationCap);
  if (n.converged && reproduces(n.residual, P)) return n.root;
  if (n.collapsed && reproduces(n.closestResidual, P)) return n.closest;
  const auto residual = [&](double T) { return P - evaluate(T, V, nullptr)[0]; };
  const SecantOutcome s = dampedSecant(residual, Start, Start + SecondOffset);
  return reproduces(s.residual, P) ? s.root : 0.0;
}

}  // namespace Globals::Internal
