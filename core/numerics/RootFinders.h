// Root finders of one variable, written once and used by the searches of the
// equation of state: no physics here, only the function they are handed.
#pragma once

#include <cmath>

namespace Numerics {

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

// Newton's method on a monotone function of one positive variable, kept
// safe: a bracket [lo, hi] that every evaluation narrows by the sign of the
// function, a step of at most maxRelativeStep times the point, and bisection
// of the bracket whenever the Newton step leaves it or the slope has the
// wrong sign. evaluate(x, withSlope) gives the function (the pressure minus
// the one asked for) and, when asked, its slope; usable is false for an
// evaluation that cannot be trusted, which sends the search back halfway to
// the last point that could be. Where the last two points with their slopes
// give an inverse cubic whose zero lies near them, inside the bracket and the
// trust region, that zero is the next point instead of the Newton step. Once
// the steps shrink quadratically, the error left after a step s that followed
// a step s' is about s^3 / s'^2; when that is below 1e-14 relative, the point
// the step gives is evaluated without a slope and ends the search. Ends also
// on a zero, on a Newton step that cannot move the point, or after stepCap
// evaluations; converged says whether a root was reached.
struct Evaluated {
  double f = 0.0;
  double slope = 0.0;
  bool usable = true;
};
struct NewtonOutcome {
  double root = 0.0;
  double residual = 0.0;
  bool converged = false;
  bool collapsed = false;  // the bracket closed without a zero
  double closest = 0.0;    // the evaluated point with the smallest residual
  double closestResidual = INFINITY;
};

template <class Evaluate>
NewtonOutcome safeguardedNewton(Evaluate&& evaluate, double x, double lo, double hi, bool increasing,
                                double maxRelativeStep, int stepCap) noexcept {
  constexpr double FinalStep = 1e-6;    // relative
  constexpr double FinalError = 1e-14;  // relative, after the final step
  constexpr double CollapsedBracket = 1e-13;
  NewtonOutcome out;
  double previousStep = INFINITY;
  double lastGood = NAN;
  // The previous evaluation whose slope fitted, for the interpolating step.
  bool havePrevious = false;
  double previousX = 0.0;
  double previousF = 0.0;
  double previousSlope = 0.0;
  for (int k = 0; k < stepCap; ++k) {
    const Evaluated e = evaluate(x, true);
    out.root = x;
    out.residual = e.f;
    if (e.f == 0.0) {
      out.converged = true;
      return out;
    }
    if (!e.usable || !std::isfinite(e.f)) {
      if (!std::isfinite(lastGood)) return out;
      if (x > lastGood) {
        hi = x;
      } else {
        lo = x;
      }
      previousStep = INFINITY;
      havePrevious = false;
      x = 0.5 * (x + lastGood);
      continue;
    }
    lastGood = x;
    if (!(std::fabs(e.f) >= std::fabs(out.closestResidual))) {
      out.closest = x;
      out.closestResidual = e.f;
    }
    // The root lies above x when the function is below zero and rising.
    if ((e.f < 0.0) == increasing) {
      lo = x;
    } else {
      hi = x;
    }
    double next = x - e.f / e.slope;
    const bool slopeFits = increasing ? e.slope > 0.0 : e.slope < 0.0;
    const double step = std::fabs(next - x);
    // A Newton step that cannot move x by an ulp: x is the root.
    if (slopeFits && next == x) {
      out.converged = true;
      return out;
    }
    if (slopeFits && next > lo && next < hi && step <= FinalStep * x &&
        step * step * step <= FinalError * x * (previousStep * previousStep)) {
      const Evaluated last = evaluate(next, false);
      out.root = next;
      out.residual = last.f;
      out.converged = last.usable && std::isfinite(last.f);
      return out;
    }
    const double maxStep = maxRelativeStep * x;
    if (slopeFits && havePrevious && e.f != previousF) {
      // The inverse function x(f) through the last two points with their
      // slopes (cubic Hermite), at f = 0, where that lies near the two
      // points: after Newton overshoots a curved function it lands far
      // closer than the next Newton step, and near the root it converges
      // faster than Newton.
      const double h = e.f - previousF;
      const double u = -previousF / h;
      if (u >= -1.0 && u <= 2.0) {
        const double u2 = u * u;
        const double u3 = u2 * u;
        const double through = (2.0 * u3 - 3.0 * u2 + 1.0) * previousX + (u3 - 2.0 * u2 + u) * (h / previousSlope) +
                               (3.0 * u2 - 2.0 * u3) * x + (u3 - u2) * (h / e.slope);
        if (through > lo && through < hi && std::fabs(through - x) <= maxStep) next = through;
      }
    }
    if (slopeFits) {
      havePrevious = true;
      previousX = x;
      previousF = e.f;
      previousSlope = e.slope;
    }
    if (slopeFits && std::isfinite(next)) next = std::fmin(std::fmax(next, x - maxStep), x + maxStep);
    if (!slopeFits || !std::isfinite(next) || !(next > lo && next < hi)) {
      // Bisect a closed bracket; step by the trust region towards an open end.
      if (std::isfinite(hi) && lo > 0.0) {
        next = 0.5 * (lo + hi);
      } else if (std::isfinite(hi)) {
        next = std::fmax(0.5 * (lo + hi), x - maxStep);
        if (!(next < hi)) next = 0.5 * (lo + hi);
      } else {
        next = x + maxStep;
      }
    }
    if (!(hi - lo > CollapsedBracket * x)) {
      // The bracket closed on a kink or a jump of the function: the point
      // closest to zero is the answer if it is close enough (the caller decides).
      out.collapsed = true;
      return out;
    }
    previousStep = std::fabs(next - x);
    x = next;
  }
  return out;
}

}  // namespace Numerics
