/*
 * Solves the linear model's temperature and density equations in long double, independently of the
 * evaluator. The reduced function turns (T, V) into the reduced temperature and density that both
 * residuals and properties use. The solve function runs Newton's method from the starting (r,
 * theta), halving each step until r stays positive and the residual norm drops. It then builds
 * pressure, chemical potential and energy from the final (r, theta) in reduced form and converts
 * all six to physical units. The residuals function exposes the same equations so a caller can
 * check any (r, theta).
 */
#include "tests/core/ExactSolution.h"

#include <cmath>

#include "core/eos/Constants.h"

namespace exact {

namespace {

using namespace Globals::Constants;
using LD = long double;

struct Reduced {
  LD tau;
  LD rho;
};

// tau = (T - Tc) / T is negative below the critical temperature. rho is the molar density
// MolarFactor / V divided by CriticalDensity. T = 0 or V = 0 divides by zero.
Reduced reduced(double T, double V) {
  return {(static_cast<LD>(T) - CriticalTemperature) / T, static_cast<LD>(MolarFactor) / V / CriticalDensity};
}

// Zero at theta = 0 and at theta = ±1 because of the factor theta (1 - theta²), and zero at r = 0.
// So on the coexistence curve (theta = ±1) the temperature equation loses this term.
LD deltaMu(LD r, LD theta) {
  return static_cast<LD>(A) * std::pow(r, static_cast<LD>(BetaDelta)) * theta * (1 - theta * theta);
}

std::array<LD, 2> residualsAt(const Reduced& x, LD r, LD theta) {
  const LD theta2 = theta * theta;
  const LD s0 = static_cast<LD>(S0Const) + static_cast<LD>(S0Theta2) * theta2;
  const LD s1 = static_cast<LD>(S1Const) + static_cast<LD>(S1Theta2) * theta2;
  const LD ca = static_cast<LD>(C) * static_cast<LD>(A);
  // Both residuals are zero at the solution. The density residual subtracts the reduced density
  // taken from V.
  const LD temperature = r * (1 - static_cast<LD>(B2) * theta2) - static_cast<LD>(C) * deltaMu(r, theta) - x.tau;
  const LD density =
      1 + static_cast<LD>(P11) * x.tau + static_cast<LD>(K0) * theta * std::pow(r, static_cast<LD>(Beta)) +
      static_cast<LD>(K1) * theta * std::pow(r, static_cast<LD>(Beta) + static_cast<LD>(Delta)) +
      ca * (static_cast<LD>(K0) * s0 * std::pow(r, 1 - static_cast<LD>(Alpha)) +
            static_cast<LD>(K1) * s1 * std::pow(r, 1 - static_cast<LD>(Alpha) + static_cast<LD>(Delta))) -
      x.rho;
  return {temperature, density};
}

// The sum of absolute residuals serves both as the convergence test and as the measure a halved
// step must reduce.
LD norm(const std::array<LD, 2>& f) { return std::fabs(f[0]) + std::fabs(f[1]); }

}  // namespace

std::array<long double, 2> residuals(double T, double V, long double r, long double theta) {
  return residualsAt(reduced(T, V), r, theta);
}

Solution solve(double T, double V, double r0, double theta0) {
  const Reduced x = reduced(T, V);
  Solution s;
  LD r = r0;
  LD theta = theta0;
  std::array<LD, 2> f = residualsAt(x, r, theta);
  // The loop stops after 200 steps or once the norm is at most 1e-19.
  for (int step = 0; step < 200 && norm(f) > 1e-19L; ++step) {
    // The r step is relative, so it shrinks with r and r - hr stays positive whenever r is. The
    // theta step is absolute.
    const LD hr = 1e-9L * r;
    const LD ht = 1e-9L;
    const std::array<LD, 2> fr = residualsAt(x, r + hr, theta);
    const std::array<LD, 2> frm = residualsAt(x, r - hr, theta);
    const std::array<LD, 2> ft = residualsAt(x, r, theta + ht);
    const std::array<LD, 2> ftm = residualsAt(x, r, theta - ht);
    const LD a11 = (fr[0] - frm[0]) / (2 * hr);
    const LD a21 = (fr[1] - frm[1]) / (2 * hr);
    const LD a12 = (ft[0] - ftm[0]) / (2 * ht);
    const LD a22 = (ft[1] - ftm[1]) / (2 * ht);
    const LD det = a11 * a22 - a12 * a21;
    // Cramer's rule for J (dr, dt) = f. A zero det makes the step non-finite, every trial r then
    // fails the positivity test, and the check after the halving loop ends the iteration.
    const LD dr = (f[0] * a22 - f[1] * a12) / det;
    const LD dt = (a11 * f[1] - a21 * f[0]) / det;
    // Halve the step until r stays positive and the residuals shrink.
    LD lambda = 1;
    // At most 60 trials. If none is accepted the loop leaves lambda at 2^-60, and the step is
    // rejected by the check below.
    for (int k = 0; k < 60; ++k, lambda /= 2) {
      const LD rn = r - lambda * dr;
      if (!(rn > 0)) continue;
      const std::array<LD, 2> fn = residualsAt(x, rn, theta - lambda * dt);
      if (norm(fn) < norm(f)) break;
    }
    const LD rn = r - lambda * dr;
    const LD tn = theta - lambda * dt;
    const std::array<LD, 2> fn = residualsAt(x, rn, tn);
    // The step is taken only if r stays positive and the norm strictly decreases. Otherwise the
    // iteration stops at the last accepted point.
    if (!(rn > 0) || !(norm(fn) < norm(f))) break;
    r = rn;
    theta = tn;
    f = fn;
  }
  s.r = r;
  s.theta = theta;
  // Convergence is reported at a norm of 1e-17, looser than the loop's 1e-19 target. The cast to
  // double rejects a NaN or infinite norm.
  s.converged = std::isfinite(static_cast<double>(norm(f))) && norm(f) <= 1e-17L;

  const LD theta2 = theta * theta;
  const LD p0 =
      static_cast<LD>(P0Const) + static_cast<LD>(P0Theta2) * theta2 + static_cast<LD>(P0Theta4) * theta2 * theta2;
  const LD p1 =
      static_cast<LD>(P1Const) + static_cast<LD>(P1Theta2) * theta2 + static_cast<LD>(P1Theta4) * theta2 * theta2;
  const LD s0 = static_cast<LD>(S0Const) + static_cast<LD>(S0Theta2) * theta2;
  const LD s1 = static_cast<LD>(S1Const) + static_cast<LD>(S1Theta2) * theta2;
  const LD a = A;
  const LD oneMinusAlpha = 1 - static_cast<LD>(Alpha);
  const LD tau = x.tau;
  const LD h = deltaMu(r, theta);
  // Reduced pressure is a cubic background in tau, plus the chemical-potential term with its P11
  // tau coupling, plus the critical part in powers of r.
  const LD pressure = 1 + P1 * tau + P2 * tau * tau + P3 * tau * tau * tau + h + h * P11 * tau +
                      a * (K0 * p0 * std::pow(r, 1 + oneMinusAlpha) +
                           K1 * p1 * std::pow(r, 1 + oneMinusAlpha + static_cast<LD>(Delta)));
  const LD mu = h + Mu0 + Mu1 * tau + Mu2 * tau * tau + Mu3 * tau * tau * tau;
  const LD energy =
      (P1 + 2 * static_cast<LD>(P2) * tau + 3 * static_cast<LD>(P3) * tau * tau) -
      x.rho * (Mu1 + 2 * static_cast<LD>(Mu2) * tau + 3 * static_cast<LD>(Mu3) * tau * tau) + P11 * h +
      a * (K0 * s0 * std::pow(r, oneMinusAlpha) + K1 * s1 * std::pow(r, oneMinusAlpha + static_cast<LD>(Delta)));
  // Reduced Helmholtz energy per volume is rho mu - P. Enthalpy and entropy below are formed from
  // it and the energy on the same per-volume reduced scale.
  const LD helmholtz = x.rho * mu - pressure;
  const LD Tc = CriticalTemperature;
  const LD Pc = CriticalPressure;
  const LD enthalpy = energy * Tc / T + pressure;
  const LD entropy = energy * Tc / T - helmholtz;
  // The reduced values are per unit volume. Multiplying by V gives molar U, A, H and S. Pressure,
  // mu, A and H carry the factor T / Tc, while U and S do not.
  s.properties = {pressure * Pc * T / Tc,
                  static_cast<LD>(MolarFactor) * mu * T * Pc / (static_cast<LD>(CriticalDensity) * Tc),
                  energy * V * Pc,
                  helmholtz * V * T * Pc / Tc,
                  enthalpy * V * T * Pc / Tc,
                  entropy * V * Pc / Tc};
  return s;
}

}  // namespace exact
