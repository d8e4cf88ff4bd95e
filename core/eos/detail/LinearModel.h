// Schofield's linear model at a point (r, theta): its terms, their slopes,
// the residuals of the model's two equations for a one-phase state, and the
// powers of r the properties are formed from. Private to the equation of
// state: the evaluator solves the equations with them, the derivatives build
// on the same terms.
#pragma once

#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/detail/Internal.h"

namespace Globals::Internal {

// The linear model at (r, theta): its singular terms, their slopes in r and
// theta, and the slopes of the mapping (r, theta) -> (t, h).
struct LinearModel {
  double h = 0.0;       // reduced chemical-potential difference a r^(beta delta) theta (1 - theta^2)
  double t = 0.0;       // temperature variable r (1 - b^2 theta^2)
  double m = 0.0;       // order parameter dPsing/dh = k0 theta r^beta + k1 theta r^(beta+Delta)
  double mR = 0.0;      // its slopes in r and theta
  double mTheta = 0.0;  //
  double g = 0.0;       // dPsing/dt = a (k0 s0 r^(1-alpha) + k1 s1 r^(1-alpha+Delta))
  double gR = 0.0;
  double gTheta = 0.0;
  double hR = 0.0;  // slopes of h and t
  double hTheta = 0.0;
  double tR = 0.0;
  double tTheta = 0.0;
  double singularPressure = 0.0;  // a (k0 p0 r^(2-alpha) + k1 p1 r^(2-alpha+Delta))

  LinearModel() = default;
  LinearModel(double r, double theta) noexcept
      : LinearModel(r, theta, std::pow(r, Constants::Beta), std::pow(r, Constants::OneMinusAlpha),
                    std::pow(r, Constants::BetaDelta)) {}
  // With r^beta, r^(1-alpha) and r^(beta delta) already formed: the
  // corrections follow as r^beta sqrt(r) and r^(1-alpha) sqrt(r).
  LinearModel(double r, double theta, double rBeta, double rOneMinusAlpha, double rBetaDelta) noexcept
      : LinearModel(r, theta, rBeta, rBeta * std::sqrt(r), rOneMinusAlpha, rOneMinusAlpha * std::sqrt(r), rBetaDelta) {}
  // With the powers of r already formed: r^beta, r^(beta+Delta),
  // r^(1-alpha), r^((1-alpha)+Delta) and r^(beta delta).
  LinearModel(double r, double theta, double rBeta, double rBetaPlusDelta, double rOneMinusAlpha,
              double rOneMinusAlphaPlusDelta, double rBetaDelta) noexcept {
    using namespace Constants;
    const double theta2 = theta * theta;
    const double s0 = S0Const + S0Theta2 * theta2;
    const double s1 = S1Const + S1Theta2 * theta2;
    const double p0 = (P0Const + P0Theta2 * theta2) + P0Theta4 * (theta2 * theta2);
    const double p1 = (P1Const + P1Theta2 * theta2) + P1Theta4 * (theta2 * theta2);

    mTheta = K0 * rBeta + K1 * rBetaPlusDelta;
    m = mTheta * theta;
    mR = theta * (K0 * Beta * rBeta + K1 * BetaPlusDelta * rBetaPlusDelta) / r;

    g = A * (K0 * s0 * rOneMinusAlpha + K1 * s1 * rOneMinusAlphaPlusDelta);
    gR =
        A * (K0 * s0 * OneMinusAlpha * rOneMinusAlpha + K1 * s1 * OneMinusAlphaPlusDelta * rOneMinusAlphaPlusDelta) / r;
    gTheta = A * 2.0 * theta * (K0 * S0Theta2 * rOneMinusAlpha + K1 * S1Theta2 * rOneMinusAlphaPlusDelta);

    const double hScale = A * rBetaDelta;
    h = hScale * theta * (1.0 - theta2);
    hR = BetaDelta * h / r;
    hTheta = hScale * (1.0 - 3.0 * theta2);
    t = r * (1.0 - B2 * theta2);
    tR = 1.0 - B2 * theta2;
    tTheta = -2.0 * B2 * theta * r;

    singularPressure = A * (K0 * p0 * (rOneMinusAlpha * r) + K1 * p1 * (rOneMinusAlphaPlusDelta * r));
  }
};

// The residuals of the one-phase equations at a point (r, theta) and their
// Jacobian: the temperature equation r (1 - b^2 theta^2) - c h(r, theta) = tau
// and the density equation 1 + P11 tau + k0 theta r^beta + k1 theta
// r^(beta+Delta) + c a (k0 s0 r^(1-alpha) + k1 s1 r^(1-alpha+Delta)) = rho~,
// and the Newton step (dr, dTheta) to subtract from (r, theta).
struct OnePhaseEquations {
  double temperatureResidual = 0.0;
  double densityResidual = 0.0;
  double dr = 0.0;
  double dTheta = 0.0;

  OnePhaseEquations(const LinearModel& lm, double tau, double backgroundDensity, double reducedDensity) noexcept {
    using Constants::C;
    temperatureResidual = (lm.t - C * lm.h) - tau;
    densityResidual = ((backgroundDensity + lm.m) + C * lm.g) - reducedDensity;
    const double a11 = lm.tR - C * lm.hR;
    const double a12 = lm.tTheta - C * lm.hTheta;
    const double a21 = lm.mR + C * lm.gR;
    const double a22 = lm.mTheta + C * lm.gTheta;
    const double det = a11 * a22 - a12 * a21;
    dr = (temperatureResidual * a22 - densityResidual * a12) / det;
    dTheta = (a11 * densityResidual - a21 * temperatureResidual) / det;
  }
};

// Every power of r the properties of a state are formed from. For a
// one-phase state (onePhasePowers) all from two calls of pow at the final r,
// so that the properties are a function of (r, theta) alone; for a two-phase
// state the coexistence curve's powers of rc and r^(2-alpha),
// r^((2-alpha)+Delta) by pow (r^(beta delta) is not needed there: the
// chemical-potential difference is 0).
struct ModelPowers {
  RPowers powers;
  double betaDelta = 0.0;
  double twoMinusAlpha = 0.0;
  double twoMinusAlphaPlusDelta = 0.0;
};

// r^(beta + Delta) = r^beta sqrt(r), r^((1 - alpha) + Delta) = r^(1 - alpha)
// sqrt(r), r^(2 - alpha) = r r^(1 - alpha), and, since beta delta = 2 - alpha -
// beta by the scaling laws, r^(beta delta) = r r^(1 - alpha) / r^beta.
inline ModelPowers onePhasePowers(double r) noexcept {
  ModelPowers m;
  const double rBeta = std::pow(r, Constants::Beta);
  const double rOneMinusAlpha = std::pow(r, Constants::OneMinusAlpha);
  const double rootR = std::sqrt(r);
  m.powers.beta = rBeta;
  m.powers.betaPlusDelta = rBeta * rootR;
  m.powers.oneMinusAlpha = rOneMinusAlpha;
  m.powers.oneMinusAlphaPlusDelta = rOneMinusAlpha * rootR;
  m.twoMinusAlpha = r * rOneMinusAlpha;
  m.twoMinusAlphaPlusDelta = r * m.powers.oneMinusAlphaPlusDelta;
  // At r = 0 or r infinite the quotient is not a number: pow decides.
  m.betaDelta = rBeta > 0.0 && rBeta < INFINITY ? r * (rOneMinusAlpha / rBeta) : std::pow(r, Constants::BetaDelta);
  return m;
}

inline ModelPowers twoPhasePowers(double rc, const RPowers& coexistence) noexcept {
  ModelPowers m;
  m.powers = coexistence;
  m.twoMinusAlpha = std::pow(rc, Constants::TwoMinusAlpha);
  m.twoMinusAlphaPlusDelta = std::pow(rc, Constants::TwoMinusAlphaPlusDelta);
  return m;
}

inline LinearModel linearModelOf(double r, double theta, const ModelPowers& m) noexcept {
  return LinearModel(r, theta, m.powers.beta, m.powers.betaPlusDelta, m.powers.oneMinusAlpha,
                     m.powers.oneMinusAlphaPlusDelta, m.betaDelta);
}

// P, mu, U, A, H, S at (r, theta) (r through its powers) by the formulas of the evaluator, from the
// powers given: the evaluator, state() and the slopes all take them from here.
FunctionsOfState functionsAt(double T, double V, double theta, bool twoPhase, const ModelPowers& powers) noexcept;

// The pressure slopes of pressureSlopes at (r, theta) from the powers of r
// already formed, as the evaluator has them at the end of its solution. P is
// the model's pressure at (r, theta) to rounding (not the evaluator's bits).
PressureSlopes pressureSlopesWithPowers(double T, double V, double r, double theta, const ModelPowers& powers,
                                        bool twoPhase) noexcept;

}  // namespace Globals::Internal
