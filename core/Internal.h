// Pieces of the equation of state shared between its source files and its
// tests; not part of the public interface (core/Globals.h).
#pragma once

#include <cmath>

namespace Globals::Internal {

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
// equation in u), for a predictor, and the powers near it.
struct LinearModelWarmStart {
  bool valid = false;
  double q = 0.0;
  double u = 0.0;
  double slope = 0.0;     // du/dq at the solution
  ContinuedPower tPower;  // |t|^beta
  ContinuedPower mPower;  // |1 - u^2|^beta
};

// The same solution as solveRTheta, to rounding: starts from the previous
// solution of the same evaluation when there is one, and falls back to the
// solve as written (from its own start) whenever the warm start does not
// converge or converges on the wrong side of |u| = 1. The clamp onto the
// coexistence curve and the not-a-number path are decided as written.
RThetaSolution solveRThetaWarm(LinearModelWarmStart& warm, double thetaHint, double x, double t) noexcept;

// -1, 0 or +1 as a real (0 for 0 and for a not-a-number).
inline double sign(double v) noexcept { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

// The damped secant search that both inverse solvers use. residual(x) is the
// target minus the equation's value at x. Returns the last point evaluated on
// convergence and exactly 0 when the search diverges or runs out of passes.
// The counter advances twice per pass, so at most 500 passes take place.
struct SecantOutcome {
  double root = 0.0;
  int passes = 0;
  double residual = 0.0;  // the residual at the point evaluated last
};

template <class Residual>
SecantOutcome dampedSecant(Residual&& residual, double x0, double x1) noexcept {
  constexpr int CounterLimit = 1000;
  constexpr int Diverged = 1001;
  constexpr int Converged = 1010;
  constexpr int SuccessFrom = 1005;
  constexpr double Damping = 0.5;
  constexpr double RelativeStepTolerance = 1e-12;
  constexpr double DivergenceStep = 1e300;

  double a = x0;
  double fa = residual(x0);
  double b = x1;
  double fb = residual(x1);
  double d = 0.0;
  int k = 1;
  int passes = 0;
  while (k <= CounterLimit) {
    ++k;
    ++passes;
    if (fb == fa && fb != 0.0) {
      // A flat secant: widen the step, or bisect back towards the previous point.
      d = (a == b) ? 2.0 * d : (b - a) / 2.0;
    } else {
      d = ((Damping * (a - b)) * fb) / (fb - fa);
    }
    a = b;
    fa = fb;
    b = a + d;
    if (b <= 0.0) b = (b - d) / 2.0;  // stay positive: half the previous point
    fb = residual(b);
    if (std::fabs(d) > DivergenceStep) {
      k = Diverged;
    } else if (std::fabs(d / b) < RelativeStepTolerance || fb == 0.0) {
      k = Converged;
    }
    ++k;
  }
  return {k >= SuccessFrom ? b : 0.0, passes, fb};
}

}  // namespace Globals::Internal
