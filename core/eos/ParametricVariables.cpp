// Schofield's linear model in r and theta: the inversion of its leading terms.
#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"

namespace Globals {

namespace Internal {

RPowers powersOf(double r) noexcept {
  using namespace Constants;
  RPowers p;
  p.beta = std::pow(r, Beta);
  p.betaPlusDelta = std::pow(r, BetaPlusDelta);
  p.oneMinusAlpha = std::pow(r, OneMinusAlpha);
  p.oneMinusAlphaPlusDelta = std::pow(r, OneMinusAlphaPlusDelta);
  return p;
}

RThetaSolution solveRTheta(double thetaHint, double x, double t) noexcept {
  using namespace Constants;
  constexpr double ZeroTolerance = 1e-12;
  constexpr double HintThreshold = 1.0001;
  // A starting value beyond this multiple of b lies past the coexistence curve.
  constexpr double CoexistenceClamp = 1.00234;
  constexpr int StepCap = 16;

  const double b = std::sqrt(B2);
  const double inverseBeta = 1.0 / Beta;
  RThetaSolution s;

  const bool xZero = std::fabs(x) < ZeroTolerance;
  const bool tZero = std::fabs(t) < ZeroTolerance;
  if (xZero && tZero) {
    // The critical point: r = 0, theta only from a decisive hint.
    if (std::fabs(thetaHint) > HintThreshold) s.theta = thetaHint / std::fabs(thetaHint);
  } else if (xZero) {
    if (t < 0.0) {
      s.theta = sign(x);
      s.r = std::fabs(t / (1.0 - B2));
    } else {
      s.theta = 1e-12;
      s.r = t;
    }
  } else if (tZero) {
    // The critical isotherm.
    s.theta = sign(x) / b;
    s.r = std::pow(x / (s.theta * K0), inverseBeta);
  } else {
    const double y = std::pow(K0 / (b * std::fabs(x)), inverseBeta);
    const double w = std::pow(1.0 + t * y, -Beta);
    if (w > CoexistenceClamp * b) {
      s.theta = sign(x);
      s.r = std::fabs(t / (1.0 - B2));
      return s;
    }
    // Newton steps on u + q |1 - u^2|^beta = 0 with u = b theta; the derivative
    // has q g replaced by -u, its value at the root.
    const double q = (-x * b) / (std::pow(std::fabs(t), Beta) * K0);
    double u = std::fabs(w) * sign(x);
    for (int step = 0; step < StepCap; ++step) {
      const double m = 1.0 - u * u;
      const double g = std::pow(std::fabs(m), Beta);
      const double d = m * (u + g * q) / (m + ((2.0 * Beta) * u) * u);
      u = u - d;
      if (std::fabs(d / u) < ZeroTolerance) {
        s.theta = u / b;
        s.r = std::fabs(t / (1.0 - u * u));
        break;
      }
    }
  }
  return s;
}

RThetaSolution solveRThetaWarm(LinearModelWarmStart& warm, double thetaHint, double x, double t) noexcept {
  using namespace Constants;
  constexpr double ZeroTolerance = 1e-12;
  constexpr double CoexistenceClamp = 1.00234;
  constexpr int StepCap = 16;
  static constexpr PowerSeries BetaSeries(Beta);

  if (std::fabs(x) < ZeroTolerance || std::fabs(t) < ZeroTolerance) {
    // The critical point and the critical isotherm: the plain solve.
    warm.valid = false;
    return solveRTheta(thetaHint, x, t);
  }
  const double b = std::sqrt(B2);
  const double inverseBeta = 1.0 / Beta;
  const double tb = warm.tPower.at(std::fabs(t), Beta, BetaSeries);
  const double q = (-x * b) / (tb * K0);
  // Below the critical isotherm (t < 0) the plain solve's start decides the
  // clamp onto the coexistence curve and the not-a-number path, warm or not.
  // With t y = -|q|^(-1/beta) that start is w = (1 - |q|^(-1/beta))^(-beta):
  // not a number for |q| < 1, beyond the clamp for |q| below ClampQ. Only
  // where |q| is within rounding of ClampQ does it take the start itself.
  constexpr double ClampQ = 1.3555368877480105;  // (1 - (1.00234 b)^(-1/beta))^(-beta)
  constexpr double Margin = 1e-9;
  const bool decided = t > 0.0 || std::fabs(std::fabs(q) - ClampQ) > Margin * ClampQ;
  double start = NAN;
  if (!warm.valid || !decided) {
    const double y = std::pow(K0 / (b * std::fabs(x)), inverseBeta);
    const double w = std::pow(1.0 + t * y, -Beta);
    start = w;
    if (w > CoexistenceClamp * b || !(w == w)) {
      // On the coexistence curve, or no start at all: the plain solve.
      warm.valid = false;
      return solveRTheta(thetaHint, x, t);
    }
  } else if (t < 0.0 && std::fabs(q) < ClampQ) {
    warm.valid = false;
    return solveRTheta(thetaHint, x, t);
  }
  const bool fromPrevious = warm.valid;
  double u = std::fabs(start) * sign(x);
  if (fromPrevious) {
    // Second order where its term is the smaller one, else first order.
    const double dq = q - warm.q;
    const double second = 0.5 * dq * warm.curvature;
    u = warm.u + dq * (std::fabs(second) < 0.5 * std::fabs(warm.slope) ? warm.slope + second : warm.slope);
  }
  // The solution lies on the side of |u| = 1 that the sign of t gives, with
  // the sign of x, and for t < 0 not beyond the coexistence curve: the
  // equation has further roots there that the plain start never reaches.
  const auto plausible = [&](double v) {
    const double a = std::fabs(v);
    return sign(v) == sign(x) && (t > 0.0 ? a < 1.0 : (a > 1.0 && a < CoexistenceClamp * b));
  };
  if (fromPrevious && !plausible(u)) {
    warm.valid = false;
    return solveRTheta(thetaHint, x, t);
  }

  for (int step = 0; step < StepCap; ++step) {
    const double m = 1.0 - u * u;
    const double g = warm.mPower.at(std::fabs(m), Beta, BetaSeries);
    const double denominator = m + ((2.0 * Beta) * u) * u;
    const double d = m * (u + g * q) / denominator;
    u = u - d;
    // The plain solve's test, or a step so small that the next one, Newton
    // converging quadratically, would move u by less than about an ulp: the
    // error after this step is about k d^2 with k = 2 beta |u| (|m| + 2 u^2)
    // / (|m| |denominator|), from the curvature at the root.
    const double absU = std::fabs(u);
    if (std::fabs(d) < ZeroTolerance * absU ||
        (2.0 * Beta) * (std::fabs(m) + 2.0 * (u * u)) * (d * d) < 1e-16 * std::fabs(m * denominator)) {
      if (fromPrevious && !plausible(u)) break;
      RThetaSolution s;
      s.theta = u / b;
      const double mu = 1.0 - u * u;
      s.r = std::fabs(t / mu);
      // du/dq and d2u/dq2 of F(u, q) = u + q g(u) = 0, g = |1 - u^2|^beta,
      // with q g = -u at the root: F_u = (mu + 2 beta u^2) / mu,
      // g' = -2 beta u g / mu, g'' = -2 beta g (1 + 2 (1 - beta) u^2 / mu) / mu.
      const double inverseMu = 1.0 / mu;
      const double inverseFu = mu / (mu + (2.0 * Beta) * u * u);
      const double du = -g * inverseFu;
      const double g1 = (-2.0 * Beta) * u * g * inverseMu;
      const double g2 = (-2.0 * Beta) * g * inverseMu * (1.0 + (2.0 * (1.0 - Beta)) * (u * u) * inverseMu);
      warm.valid = true;
      warm.q = q;
      warm.u = u;
      warm.slope = du;
      warm.curvature = -(q * g2 * du * du + 2.0 * g1 * du) * inverseFu;
      return s;
    }
  }
  warm.valid = false;
  return solveRTheta(thetaHint, x, t);
}

}  // namespace Internal

double RTheta(std::int64_t selector, double /*r*/, double theta, double x, double t) {
  const Internal::RThetaSolution s = Internal::solveRTheta(theta, x, t);
  if (selector == 0) return s.r;
  if (selector == 1) return s.theta;
  return 0.0;
}

}  // namespace Globals
