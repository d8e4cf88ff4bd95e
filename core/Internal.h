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
