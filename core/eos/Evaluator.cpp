// The scaled equation of state of Levelt-Sengers, Kamgar-Parsi, Balfour and
// Sengers (1983): Schofield's linear model with a correction-to-scaling term,
// the chemical potential mixed into the temperature variable, and analytic
// backgrounds in the reduced temperature difference.
#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"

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
    double betaDelta = 0.0;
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

double backgroundPressure(double x) noexcept { return ((1.0 + P1 * x) + P2 * (x * x)) + P3 * (x * x * x); }
double backgroundChemicalPotential(double x) noexcept { return ((Mu1 * x + Mu0) + Mu2 * (x * x)) + Mu3 * (x * x * x); }
double backgroundPressureSlope(double x) noexcept { return (P1 + 2.0 * P2 * x) + 3.0 * P3 * (x * x); }
double backgroundChemicalPotentialSlope(double x) noexcept { return (Mu1 + 2.0 * Mu2 * x) + 3.0 * Mu3 * (x * x); }

// The one-phase iteration on the target of the leading density term: two
// approximate residuals, then a secant loop on the full residual. Below the
// critical temperature the start is the coexistence curve, whose powers of r
// the caller has already formed.
void solveOnePhase(ParametricState& p, double reducedDensity, double backgroundDensity, double reducedDeltaT,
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

  const double excess = reducedDensity - backgroundDensity;
  double x0 = (excess - p.d2) - p.d3;
  if (reducedDeltaT <= 0.0 && p.d0 + p.d1 > std::fabs(x0)) p.theta = Internal::sign(x0);
  if (x0 == 0.0) {
    p.r = reducedDeltaT;
    p.theta = 0.0;
  }

  double t = p.solve(x0, reducedDeltaT, reducedDeltaT);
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
      p.deltaMu = 0.0;
      p.s0 = S0AtCoexistence;
      p.s1 = S1AtCoexistence;
      p.powers = coexistencePowers;
    }
  }
  double rBetaDelta = 0.0;
  if (!twoPhase) {
    solveOnePhase(p, reducedDensity, backgroundDensity, reducedDeltaT, coexistencePowers);
    // The properties come from the final (r, theta) by the formulas as
    // written, so that they are a function of (r, theta) alone: the powers
    // the iteration continued are formed once more, those the selector needs.
    rBetaDelta = std::pow(p.r, BetaDelta);
    p.deltaMu = ((A * rBetaDelta) * p.theta) * (1.0 - p.theta * p.theta);
    if (selector >= 2 && selector <= 5) p.powers = Internal::powersOf(p.r);
  } else if (slopes != nullptr) {
    rBetaDelta = std::pow(p.r, BetaDelta);
  }
  if (slopes != nullptr) *slopes = pressureSlopesWithPowers(T, V, p.r, p.theta, p.powers, rBetaDelta, twoPhase);

  const double r = p.r;
  const double theta2 = p.theta * p.theta;
  const double p0 = (P0Const + P0Theta2 * theta2) + P0Theta4 * (theta2 * theta2);
  const double p1 = (P1Const + P1Theta2 * theta2) + P1Theta4 * (theta2 * theta2);
  const double x = reducedDeltaT;

  const double singularPressure =
      A * ((K0 * p0) * std::pow(r, TwoMinusAlpha) + (K1 * p1) * std::pow(r, TwoMinusAlphaPlusDelta));
  const double pressure = ((backgroundPressure(x) + p.deltaMu) + (p.deltaMu * P11) * x) + singularPressure;
  const double chemicalPotential = p.deltaMu + backgroundChemicalPotential(x);
  const double singularEnergy =
      ((A * K0) * p.s0) * p.powers.oneMinusAlpha + ((A * K1) * p.s1) * p.powers.oneMinusAlphaPlusDelta;
  const double energy =
      ((backgroundPressureSlope(x) - reducedDensity * backgroundChemicalPotentialSlope(x)) + P11 * p.deltaMu) +
      singularEnergy;
  const double helmholtz = reducedDensity * chemicalPotential - pressure;

  switch (selector) {
    case 0:
      result[0] = ((pressure * CriticalPressure) * T) / CriticalTemperature;
      break;
    case 1:
      result[0] =
          (((MolarFactor * chemicalPotential) * T) * CriticalPressure) / (CriticalDensity * CriticalTemperature);
      break;
    case 2:
      result[0] = (energy * V) * CriticalPressure;
      break;
    case 3:
      result[0] = (((helmholtz * V) * T) * CriticalPressure) / CriticalTemperature;
      break;
    case 4: {
      const double enthalpy = (energy * CriticalTemperature) / T + pressure;
      result[0] = (((enthalpy * V) * T) * CriticalPressure) / CriticalTemperature;
      break;
    }
    case 5: {
      const double entropy = (energy * CriticalTemperature) / T - helmholtz;
      result[0] = ((entropy * V) * CriticalPressure) / CriticalTemperature;
      break;
    }
    default:
      result[0] = 0.0;
  }
  result[1] = r;
  result[2] = p.theta;
  return result;
}

}  // namespace Internal

PropertyArray Levelt_Sengers(std::int64_t selector, double T, double V) {
  return Internal::evaluate(selector, T, V, nullptr);
}

}  // namespace Globals
