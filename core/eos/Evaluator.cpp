// The scaled equation of state of Levelt-Sengers, Kamgar-Parsi, Balfour and
// Sengers (1983): Schofield's linear model with a correction-to-scaling term,
// the chemical potential mixed into the temperature variable, and analytic
// backgrounds in the reduced temperature difference.
#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"
#include "core/eos/detail/LinearModel.h"

namespace Globals {

namespace {

using namespace Constants;

// The powers of r the iteration needs, to a few ulps, from two calls of pow:
// r^(beta + Delta) = r^beta sqrt(r), r^((1 - alpha) + Delta) = r^(1 - alpha)
// sqrt(r), and, since beta delta = beta + gamma = 2 - alpha - beta by the
// scaling laws, r^(beta delta) = r r^(1 - alpha) / r^beta.
Internal::RPowers powersWithin(double r, double& betaDelta) noexcept {
  const double rBeta = std::pow(r, Beta);
  const double rOneMinusAlpha = std::pow(r, OneMinusAlpha);
  const double rootR = std::sqrt(r);
  Internal::RPowers p;
  p.beta = rBeta;
  p.betaPlusDelta = rBeta * rootR;
  p.oneMinusAlpha = rOneMinusAlpha;
  p.oneMinusAlphaPlusDelta = rOneMinusAlpha * rootR;
  // At r = 0 or r infinite the quotient is not a number: pow decides.
  betaDelta = rBeta > 0.0 && rBeta < INFINITY ? r * (rOneMinusAlpha / rBeta) : std::pow(r, BetaDelta);
  return p;
}

// The state of the parametric variables and the terms that depend on them.
struct ParametricState {
  double r = 0.0;
  double theta = 0.0;
  double deltaMu = 0.0;  // reduced chemical-potential difference
  double s0 = 0.0;
  double s1 = 0.0;
  double d0 = 0.0;  // leading order-parameter term k0 theta r^beta
  double d1 = 0.0;  // correction term k1 theta r^(beta + Delta)
  double d2 = 0.0;  // mixing terms from the chemical potential
  double d3 = 0.0;
  Internal::RPowers powers;  // of the current r
  double betaDelta = 0.0;    // r^(beta delta) of the current r
  Internal::LinearModelWarmStart warm;
  // The powers of r, continued from pass to pass of the one-phase iteration.
  double powerBase = NAN;
  double inversePowerBase = NAN;
  int powerChain = 0;
  Internal::RPowers basePowers;
  double baseBetaDelta = 0.0;

  // The four density terms and s0, s1 at the current (r, theta), with the
  // powers of r already known.
  void evaluateTerms(const Internal::RPowers& rPowers) noexcept {
    powers = rPowers;
    const double theta2 = theta * theta;
    s0 = S0Const + S0Theta2 * theta2;
    s1 = S1Const + S1Theta2 * theta2;
    d0 = (K0 * theta) * powers.beta;
    d1 = (K1 * theta) * powers.betaPlusDelta;
    d2 = (CAK0 * s0) * powers.oneMinusAlpha;
    d3 = (CAK1 * s1) * powers.oneMinusAlphaPlusDelta;
  }

  // Solves the linear model for target x of the leading term at temperature
  // variable t, then brings the chemical potential and the terms up to date.
  // Returns the new temperature variable.
  double solve(double x, double t, double reducedDeltaT) noexcept {
    const Internal::RThetaSolution s = Internal::solveRThetaWarm(warm, theta, x, t);
    r = s.r;
    theta = s.theta;
    const Internal::RPowers rPowers = powersNear(r, betaDelta);
    deltaMu = ((A * betaDelta) * theta) * (1.0 - theta * theta);
    evaluateTerms(rPowers);
    return reducedDeltaT + C * deltaMu;
  }

  // The five powers of r the iteration needs: exact when r has moved far from
  // the last exact call, otherwise continued from it by their series.
  Internal::RPowers powersNear(double v, double& betaDelta) noexcept {
    static constexpr Internal::PowerSeries BetaSeries(Beta);
    static constexpr Internal::PowerSeries BetaPlusDeltaSeries(BetaPlusDelta);
    static constexpr Internal::PowerSeries OneMinusAlphaSeries(OneMinusAlpha);
    static constexpr Internal::PowerSeries OneMinusAlphaPlusDeltaSeries(OneMinusAlphaPlusDelta);
    static constexpr Internal::PowerSeries BetaDeltaSeries(BetaDelta);
    const double e = (v - powerBase) * inversePowerBase;
    powerBase = v;
    inversePowerBase = 1.0 / v;
    if (!(std::fabs(e) <= Internal::ContinuedPower::MaxStep) || powerChain >= Internal::ContinuedPower::MaxChain) {
      powerChain = 0;
      basePowers = powersWithin(v, baseBetaDelta);
      betaDelta = baseBetaDelta;
      return basePowers;
    }
    ++powerChain;
    Internal::RPowers p;
    p.beta = basePowers.beta * BetaSeries.of(e);
    p.betaPlusDelta = basePowers.betaPlusDelta * BetaPlusDeltaSeries.of(e);
    p.oneMinusAlpha = basePowers.oneMinusAlpha * OneMinusAlphaSeries.of(e);
    p.oneMinusAlphaPlusDelta = basePowers.oneMinusAlphaPlusDelta * OneMinusAlphaPlusDeltaSeries.of(e);
    betaDelta = baseBetaDelta * BetaDeltaSeries.of(e);
    basePowers = p;
    baseBetaDelta = betaDelta;
    return p;
  }
};

// The start of the one-phase iteration on the target of the leading density
// term, up to its first solve of the linear model. Below the critical
// temperature the start is the coexistence curve, whose powers of r the
// caller has already formed. Returns the first target x0.
double startOnePhase(ParametricState& p, double excess, double reducedDeltaT,
                     const Internal::RPowers& coexistencePowers) noexcept {
  p.r = reducedDeltaT;
  p.theta = 0.0;
  // The first solve has t = reducedDeltaT, whose |t|^beta the start has
  // formed already: r^beta at r = reducedDeltaT above the critical
  // temperature, and rc^beta |1 - b^2|^beta with rc = reducedDeltaT / (1 - b^2) below it.
  constexpr double OneMinusB2PowerBeta = 0.7274839034081511;  // |1 - b^2|^beta
  if (reducedDeltaT < 0.0) {
    p.r = reducedDeltaT / OneMinusB2;
    p.theta = 1.0;
    p.evaluateTerms(coexistencePowers);
    p.warm.tPower.restart(-reducedDeltaT, coexistencePowers.beta * OneMinusB2PowerBeta);
  } else {
    double betaDelta = 0.0;
    p.evaluateTerms(powersWithin(p.r, betaDelta));
    if (reducedDeltaT > 0.0) p.warm.tPower.restart(reducedDeltaT, p.powers.beta);
  }
  p.deltaMu = 0.0;

  const double x0 = (excess - p.d2) - p.d3;
  if (reducedDeltaT <= 0.0 && p.d0 + p.d1 > std::fabs(x0)) p.theta = Internal::sign(x0);
  if (x0 == 0.0) {
    p.r = reducedDeltaT;
    p.theta = 0.0;
  }

  p.solve(x0, reducedDeltaT, reducedDeltaT);
  return x0;
}

// The one-phase iteration as it was first written: from the first solve, two
// approximate residuals, then a secant loop on the full residual. It can stop
// short of the solution (at its first residual test, or at its cap) and can
// fail (r = theta = 0, or divergence); the evaluator uses it only where its
// own Newton steps found no solution, as a second start for them.
void iterateAsWritten(ParametricState& p, double reducedDensity, double backgroundDensity, double reducedDeltaT,
                      const Internal::RPowers& coexistencePowers) noexcept {
  const double excess = reducedDensity - backgroundDensity;
  double x0 = startOnePhase(p, excess, reducedDeltaT, coexistencePowers);
  double t = reducedDeltaT + C * p.deltaMu;
  double f0 = -p.d1;
  if (std::fabs(f0) < FirstResidualTolerance) return;

  double x1 = ((excess - p.d2) + p.d3) + p.d1;
  if (x1 == x0) x1 = x0 - SecondPointOffset;
  t = p.solve(x1, t, reducedDeltaT);
  double f1 = -2.0 * (p.d1 + p.d3);
  if (std::fabs(f1) <= SecondResidualTolerance) return;

  for (int pass = 1; pass <= SecantPassCap; ++pass) {
    const double x = x0 - f0 / ((f1 - f0) / (x1 - x0));
    t = p.solve(x, t, reducedDeltaT);
    const double f = (((excess - x) - p.d2) - p.d1) - p.d3;
    x0 = x1;
    f0 = f1;
    x1 = x;
    f1 = f;
    if (std::fabs(f) < SecantTolerance) return;
  }
}

// Newton's method on the model's two equations in (r, theta), from the
// (r, theta) in p with its powers of r, continued from step to step. A step
// is shortened so that r stays positive and |theta| at most ThetaBound (a
// one-phase state has |theta| <= 1). Once a full step is below
// QuadraticStep (relative in r, absolute in theta) the one it leaves would be
// of order its square, below rounding: the point after it is the solution.
// Returns false, leaving p as it was, when the steps do not settle.
bool solveByNewton(ParametricState& p, double reducedDensity, double backgroundDensity, double tau) noexcept {
  constexpr int StepCap = 40;
  constexpr double QuadraticStep = 1e-9;
  constexpr double ThetaBound = 1.0 + 1e-6;
  double r = p.r;
  double theta = p.theta;
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(theta)) return false;
  Internal::RPowers powers = p.powers;
  double betaDelta = p.betaDelta;
  for (int step = 0; step < StepCap; ++step) {
    const Internal::LinearModel lm(r, theta, powers.beta, powers.betaPlusDelta, powers.oneMinusAlpha,
                                   powers.oneMinusAlphaPlusDelta, betaDelta);
    const Internal::OnePhaseEquations e(lm, tau, backgroundDensity, reducedDensity);
    if (!std::isfinite(e.dr) || !std::isfinite(e.dTheta)) return false;
    double lambda = 1.0;
    if (e.dr > 0.75 * r) lambda = 0.75 * r / e.dr;  // no closer to r = 0 than a quarter of r
    const double thetaNext = theta - lambda * e.dTheta;
    if (std::fabs(thetaNext) > ThetaBound) {
      // Halfway to the bound that the step would cross.
      const double bound = thetaNext > 0.0 ? ThetaBound : -ThetaBound;
      lambda = std::fmin(lambda, 0.5 * (theta - bound) / e.dTheta);
    }
    const double size = std::fabs(e.dr) / r + std::fabs(e.dTheta);
    r -= lambda * e.dr;
    theta -= lambda * e.dTheta;
    if (lambda == 1.0 && size <= QuadraticStep) {
      // theta exactly +-1 is the two-phase classification; a one-phase state
      // on the coexistence curve keeps the nearest value inside.
      if (theta == 1.0 || theta == -1.0) theta = std::nextafter(theta, 0.0);
      p.r = r;
      p.theta = theta;
      return true;
    }
    if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(theta)) return false;
    powers = p.powersNear(r, betaDelta);
  }
  return false;
}

// The one-phase solution: the first solve of the iteration as written gives
// the start, Newton's method the solution. At the critical point (T = Tc and
// the critical density) the first solve gives r = 0 and theta = 0, the
// solution itself. Where Newton's steps from the first solve do not settle,
// the iteration as written runs to its end and Newton's method starts again
// from there; should that fail too, the iteration's own result stands.
void solveOnePhase(ParametricState& p, double reducedDensity, double backgroundDensity, double tau,
                   const Internal::RPowers& coexistencePowers) noexcept {
  const double excess = reducedDensity - backgroundDensity;
  startOnePhase(p, excess, tau, coexistencePowers);
  if (p.r == 0.0 && std::fabs(tau) <= Internal::SolutionResidual && std::fabs(excess) <= Internal::SolutionResidual)
    return;
  if (solveByNewton(p, reducedDensity, backgroundDensity, tau)) return;
  p = ParametricState{};
  iterateAsWritten(p, reducedDensity, backgroundDensity, tau, coexistencePowers);
  solveByNewton(p, reducedDensity, backgroundDensity, tau);
}

}  // namespace

namespace Internal {

PropertyArray evaluate(std::int64_t selector, double T, double V, PressureSlopes* slopes) noexcept {
  const double density = MolarFactor / V;
  const double reducedDensity = density / CriticalDensity;
  const double reducedDeltaT = (T - CriticalTemperature) / T;
  const double backgroundDensity = 1.0 + P11 * reducedDeltaT;

  PropertyArray result{};
  ParametricState p;
  bool twoPhase = false;
  Internal::RPowers coexistencePowers;

  if (T < CriticalTemperature) {
    // The coexistence curve at T, where theta = +-1.
    const double rc = reducedDeltaT / OneMinusB2;
    coexistencePowers = Internal::powersOf(rc);
    const Internal::RPowers& pc = coexistencePowers;
    const double diameter =
        ((1.0 + P11 * reducedDeltaT) + DiameterTerm1 * pc.oneMinusAlpha) + DiameterTerm2 * pc.oneMinusAlphaPlusDelta;
    const double halfWidth = K0 * pc.beta + K1 * pc.betaPlusDelta;
    const double liquidDensity = (diameter + halfWidth) * CriticalDensity;
    const double vapourDensity = (diameter - halfWidth) * CriticalDensity;
    result[3] = liquidDensity;
    result[4] = vapourDensity;
    if (density > vapourDensity && liquidDensity > density) {
      twoPhase = true;
      p.r = rc;
      p.theta = 1.0;
    }
  }
  Internal::ModelPowers powers;
  if (!twoPhase) {
    solveOnePhase(p, reducedDensity, backgroundDensity, reducedDeltaT, coexistencePowers);
    // The properties come from the final (r, theta) alone: its powers of r
    // are formed once more, exactly.
    powers = Internal::onePhasePowers(p.r);
  } else {
    powers = Internal::twoPhasePowers(p.r, coexistencePowers);
    if (slopes != nullptr) powers.betaDelta = std::pow(p.r, BetaDelta);
  }
  if (slopes != nullptr) *slopes = Internal::pressureSlopesWithPowers(T, V, p.r, p.theta, powers, twoPhase);
  const FunctionsOfState f = Internal::functionsAt(T, V, p.theta, twoPhase, powers);

  switch (selector) {
    case 0:
      result[0] = f.P;
      break;
    case 1:
      result[0] = f.mu;
      break;
    case 2:
      result[0] = f.U;
      break;
    case 3:
      result[0] = f.A;
      break;
    case 4:
      result[0] = f.H;
      break;
    case 5:
      result[0] = f.S;
      break;
    default:
      result[0] = 0.0;
  }
  result[1] = p.r;
  result[2] = p.theta;
  return result;
}

}  // namespace Internal

PropertyArray Levelt_Sengers(std::int64_t selector, double T, double V) {
  return Internal::evaluate(selector, T, V, nullptr);
}

}  // namespace Globals
