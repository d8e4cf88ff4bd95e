// Schofield's linear model in r and theta: the inversion of its leading terms.
#include <cmath>

#include "core/Constants.h"
#include "core/Globals.h"
#include "core/Internal.h"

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

}  // namespace Internal

double RTheta(std::int64_t selector, double /*r*/, double theta, double x, double t) {
  const Internal::RThetaSolution s = Internal::solveRTheta(theta, x, t);
  if (selector == 0) return s.r;
  if (selector == 1) return s.theta;
  return 0.0;
}

}  // namespace Globals
