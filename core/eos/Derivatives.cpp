// Exact derivatives of the scaled equation of state by the chain rule through
// Schofield's linear model.
#include "core/eos/Derivatives.h"

#include <cmath>
#include <limits>

#include "core/eos/Constants.h"
#include "core/eos/detail/Internal.h"
#include "core/eos/detail/LinearModel.h"

namespace Globals {

namespace {

using namespace Constants;
using Internal::LinearModel;

// The molar mass in kg/mol.
constexpr double MolarMassKg = MolarMass * 1e-3;
// 1 MPa / (1 kg/m3) = 1e6 m2/s2.
constexpr double SquareMetresPerSecondSquaredPerMPaPerKgM3 = 1e6;
// (cm3/mol)^2 * K * (MPa/K)^2 / (J/(mol K) * kg/mol) = 1 m2/s2: cm3 = 1e-6 m3, MPa = 1e6 Pa.
constexpr double UnitSquareSpeed = 1.0;

double backgroundPressure(double x) noexcept { return ((1.0 + P1 * x) + P2 * (x * x)) + P3 * (x * x * x); }
double backgroundChemicalPotential(double x) noexcept { return ((Mu1 * x + Mu0) + Mu2 * (x * x)) + Mu3 * (x * x * x); }
double backgroundPressureSlope(double x) noexcept { return (P1 + 2.0 * P2 * x) + 3.0 * P3 * (x * x); }
double backgroundChemicalPotentialSlope(double x) noexcept { return (Mu1 + 2.0 * Mu2 * x) + 3.0 * Mu3 * (x * x); }
double backgroundPressureCurvature(double x) noexcept { return 2.0 * P2 + 6.0 * P3 * x; }
double backgroundChemicalPotentialCurvature(double x) noexcept { return 2.0 * Mu2 + 6.0 * Mu3 * x; }

// Second derivatives of the reduced potential Psi(tau, h) = P0(tau) +
// h (1 + P11 tau) + Psing(tau + c h, h), the reduced pressure at constant h.
struct Curvature {
  double psiTau = 0.0;     // dPsi/dtau = P0' + P11 h + g
  double psiH = 0.0;       // dPsi/dh, the model's reduced density
  double psiHH = 0.0;      // the reduced susceptibility d rho~ / d mu~ at constant tau
  double psiTauH = 0.0;    //
  double psiTauTau = 0.0;  //
};

Curvature curvatureOf(const LinearModel& lm, double tau) noexcept {
  // Inverse of the Jacobian of (t, h) in (r, theta).
  const double det = lm.tR * lm.hTheta - lm.tTheta * lm.hR;
  const double rT = lm.hTheta / det;
  const double thetaT = -lm.hR / det;
  const double rH = -lm.tTheta / det;
  const double thetaH = lm.tR / det;
  // Second derivatives of Psing in (t, h): the slopes of m = dPsing/dh and
  // g = dPsing/dt.
  const double sHH = lm.mR * rH + lm.mTheta * thetaH;
  const double sTH = lm.mR * rT + lm.mTheta * thetaT;
  const double sTT = lm.gR * rT + lm.gTheta * thetaT;

  Curvature c;
  c.psiTau = (backgroundPressureSlope(tau) + P11 * lm.h) + lm.g;
  c.psiH = ((1.0 + P11 * tau) + lm.m) + C * lm.g;
  c.psiHH = (sHH + 2.0 * C * sTH) + (C * C) * sTT;
  c.psiTauH = (P11 + sTH) + C * sTT;
  c.psiTauTau = backgroundPressureCurvature(tau) + sTT;
  return c;
}

// The model's reduced pressure at (r, theta), h from the linear model.
double reducedPressure(const LinearModel& lm, double tau) noexcept {
  return ((backgroundPressure(tau) + lm.h) + (lm.h * P11) * tau) + lm.singularPressure;
}

// Newton steps on the model's two equations from (r, theta). The model
// evaluated at the point accepted comes back with it, so that its
// derivatives cost nothing more.
struct Refinement {
  ParametricSolution solution;
  LinearModel model;
};

Refinement refine(double T, double V, double r, double theta) noexcept {
  constexpr int StepCap = 30;
  constexpr double Settled = 4e-16;       // relative step in r plus absolute step in theta
  constexpr double RoundingOnly = 1e-12;  // steps this small that stop shrinking are rounding noise

  const double reducedDensity = (MolarFactor / V) / CriticalDensity;
  const double tau = (T - CriticalTemperature) / T;
  const double backgroundDensity = 1.0 + P11 * tau;

  Refinement out{{r, theta, false}, LinearModel()};
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(theta)) return out;
  double rNow = r;
  double thetaNow = theta;
  double lastStep = std::numeric_limits<double>::infinity();
  for (int step = 0; step < StepCap; ++step) {
    const LinearModel lm(rNow, thetaNow);
    const Internal::OnePhaseEquations equations(lm, tau, backgroundDensity, reducedDensity);
    const double dr = equations.dr;
    const double dTheta = equations.dTheta;
    if (!std::isfinite(dr) || !std::isfinite(dTheta)) return out;

    // A step below rounding, or one that no longer shrinks once quadratic
    // convergence has reached rounding: this point is the solution.
    const double size = std::fabs(dr) / rNow + std::fabs(dTheta);
    if (size <= Settled || (size >= lastStep && size < RoundingOnly)) {
      out.solution = {rNow, thetaNow, true};
      out.model = lm;
      return out;
    }
    lastStep = size;
    const double rNext = rNow - dr;
    rNow = rNext > 0.0 ? rNext : 0.5 * rNow;  // stay on the positive side of the critical point
    thetaNow -= dTheta;
  }
  return out;
}

// The model's pressure and its two slopes at constant density and constant
// temperature, with what the other derivatives build on.
struct PressureTerms {
  Curvature c;
  double reducedDensity = 0.0;
  double tau = 0.0;
  double inverseSusceptibility = 0.0;
  double P = 0.0;          // MPa
  double dP_dT_V = 0.0;    // MPa/K
  double dP_drho_T = 0.0;  // MPa/(kg/m3)
};

PressureTerms pressureTermsOf(const LinearModel& lm, double T, double V, bool twoPhase) noexcept {
  PressureTerms p;
  const double density = MolarFactor / V;
  p.reducedDensity = density / CriticalDensity;
  p.tau = (T - CriticalTemperature) / T;
  p.c = curvatureOf(lm, p.tau);
  const Curvature& c = p.c;
  const double reducedP = reducedPressure(lm, p.tau);
  // Inverse reduced susceptibility: 0 for the mixture, whose density changes
  // at constant temperature and chemical potential.
  p.inverseSusceptibility = twoPhase ? 0.0 : 1.0 / c.psiHH;
  // At constant density: d h / d tau = -psiTauH / psiHH.
  const double pressureSlopeTau = c.psiTau - (p.reducedDensity * c.psiTauH) * p.inverseSusceptibility;

  // P = P~ Pc T / Tc and d tau / dT = Tc / T^2.
  p.P = ((reducedP * CriticalPressure) * T) / CriticalTemperature;
  p.dP_dT_V = (CriticalPressure / CriticalTemperature) * (reducedP + (CriticalTemperature / T) * pressureSlopeTau);
  p.dP_drho_T =
      ((CriticalPressure * T) / CriticalTemperature) * (p.reducedDensity * p.inverseSusceptibility) / CriticalDensity;
  return p;
}

Derivatives derivativesOf(const LinearModel& lm, double T, double V, bool twoPhase) noexcept {
  const PressureTerms p = pressureTermsOf(lm, T, V, twoPhase);
  const Curvature& c = p.c;
  const double density = MolarFactor / V;
  const double reducedDensity = p.reducedDensity;
  const double tau = p.tau;
  const double inverseSusceptibility = p.inverseSusceptibility;
  const double energySlopeTau = (c.psiTauTau - backgroundChemicalPotentialCurvature(tau) * reducedDensity) -
                                (c.psiTauH * c.psiTauH) * inverseSusceptibility;

  Derivatives d;
  d.P = p.P;
  d.dP_dT_V = p.dP_dT_V;
  d.dP_drho_T = p.dP_drho_T;
  // U = U~ V Pc.
  d.Cv = (CriticalPressure * V) * (CriticalTemperature / (T * T)) * energySlopeTau;

  // 1 / kappaT in MPa; 0 for the mixture.
  const double bulkModulus = density * d.dP_drho_T;
  const double dPdT = d.dP_dT_V;
  // T V (dP/dT)^2: Cp - Cv = this times kappaT.
  const double expansionWork = (T * V) * (dPdT * dPdT);
  // The speed of sound from -V^2 (dP/dV) at constant entropy, which stays
  // finite for the mixture (the equilibrium sound speed of the two phases).
  const double speedSquared = SquareMetresPerSecondSquaredPerMPaPerKgM3 * d.dP_drho_T +
                              UnitSquareSpeed * (V * V) * (T * (dPdT * dPdT)) / (d.Cv * MolarMassKg);
  d.w = std::sqrt(speedSquared);
  // (T alphaP - 1) V / Cp, written without kappaT so that it stays finite
  // for the mixture, where it is 1 / (dP/dT) along the coexistence curve.
  d.jouleThomson = V * (T * dPdT - bulkModulus) / (d.Cv * bulkModulus + expansionWork);
  if (twoPhase) {
    const double inf = std::numeric_limits<double>::infinity();
    d.Cp = inf;
    d.kappaT = inf;
    d.alphaP = inf;
    d.cpCvRatio = inf;
  } else {
    d.kappaT = 1.0 / bulkModulus;
    d.alphaP = dPdT / bulkModulus;
    d.Cp = d.Cv + expansionWork / bulkModulus;
    d.cpCvRatio = d.Cp / d.Cv;
  }
  return d;
}

Internal::ModelPowers powersAt(double r, bool twoPhase) noexcept {
  if (!twoPhase) return Internal::onePhasePowers(r);
  Internal::ModelPowers m = Internal::twoPhasePowers(r, Internal::powersOf(r));
  m.betaDelta = std::pow(r, BetaDelta);
  return m;
}

// Whether (r, theta) solves the one-phase equations to rounding.
bool solvesOnePhaseEquations(double T, double V, double r, double theta, const LinearModel& lm) noexcept {
  const double reducedDensity = (MolarFactor / V) / CriticalDensity;
  const double tau = (T - CriticalTemperature) / T;
  const Internal::OnePhaseEquations equations(lm, tau, 1.0 + P11 * tau, reducedDensity);
  return r > 0.0 && std::isfinite(r) && std::isfinite(theta) &&
         std::fabs(equations.temperatureResidual) <= Internal::SolutionResidual &&
         std::fabs(equations.densityResidual) <= Internal::SolutionResidual;
}

}  // namespace

FunctionsOfState functionsOfState(double T, double V, double r, double theta, bool twoPhase) {
  return Internal::functionsAt(T, V, theta, twoPhase, powersAt(r, twoPhase));
}

ParametricSolution exactParametricSolution(double T, double V, double r, double theta) {
  return refine(T, V, r, theta).solution;
}

Derivatives derivativesAt(double T, double V, double r, double theta, bool twoPhase) {
  return derivativesOf(Internal::linearModelOf(r, theta, powersAt(r, twoPhase)), T, V, twoPhase);
}

bool solvesModel(double T, double V, double r, double theta) {
  if (theta == 1.0 || theta == -1.0) return std::isfinite(r);
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(theta)) return false;
  return solvesOnePhaseEquations(T, V, r, theta, Internal::linearModelOf(r, theta, powersAt(r, false)));
}

ExactDerivatives derivativesAtExactSolution(double T, double V, double r, double theta) {
  const Refinement refined = refine(T, V, r, theta);
  ExactDerivatives out;
  out.solution = refined.solution;
  if (refined.solution.converged) out.derivatives = derivativesOf(refined.model, T, V, false);
  return out;
}

PressureSlopes pressureSlopes(double T, double V, double r, double theta) {
  const bool twoPhase = T < CriticalTemperature && (theta == 1.0 || theta == -1.0);
  const Internal::ModelPowers m = powersAt(r, twoPhase);
  PressureSlopes s = Internal::pressureSlopesWithPowers(T, V, r, theta, m, twoPhase);
  s.P = Internal::functionsAt(T, V, theta, twoPhase, m).P;  // the evaluator's, bit for bit
  return s;
}

namespace Internal {

FunctionsOfState functionsAt(double T, double V, double theta, bool twoPhase, const ModelPowers& m) noexcept {
  const double reducedDensity = (MolarFactor / V) / CriticalDensity;
  const double x = (T - CriticalTemperature) / T;
  const double theta2 = theta * theta;
  // On the coexistence curve (theta = 1) the chemical-potential difference is 0.
  const double deltaMu = twoPhase ? 0.0 : ((A * m.betaDelta) * theta) * (1.0 - theta2);
  const double s0 = twoPhase ? S0AtCoexistence : S0Const + S0Theta2 * theta2;
  const double s1 = twoPhase ? S1AtCoexistence : S1Const + S1Theta2 * theta2;
  const double p0 = (P0Const + P0Theta2 * theta2) + P0Theta4 * (theta2 * theta2);
  const double p1 = (P1Const + P1Theta2 * theta2) + P1Theta4 * (theta2 * theta2);

  const double singularPressure = A * ((K0 * p0) * m.twoMinusAlpha + (K1 * p1) * m.twoMinusAlphaPlusDelta);
  const double pressure = ((backgroundPressure(x) + deltaMu) + (deltaMu * P11) * x) + singularPressure;
  const double chemicalPotential = deltaMu + backgroundChemicalPotential(x);
  const double singularEnergy =
      ((A * K0) * s0) * m.powers.oneMinusAlpha + ((A * K1) * s1) * m.powers.oneMinusAlphaPlusDelta;
  const double energy =
      ((backgroundPressureSlope(x) - reducedDensity * backgroundChemicalPotentialSlope(x)) + P11 * deltaMu) +
      singularEnergy;
  const double helmholtz = reducedDensity * chemicalPotential - pressure;
  const double enthalpy = (energy * CriticalTemperature) / T + pressure;
  const double entropy = (energy * CriticalTemperature) / T - helmholtz;

  FunctionsOfState f;
  f.P = ((pressure * CriticalPressure) * T) / CriticalTemperature;
  f.mu = (((MolarFactor * chemicalPotential) * T) * CriticalPressure) / (CriticalDensity * CriticalTemperature);
  f.U = (energy * V) * CriticalPressure;
  f.A = (((helmholtz * V) * T) * CriticalPressure) / CriticalTemperature;
  f.H = (((enthalpy * V) * T) * CriticalPressure) / CriticalTemperature;
  f.S = ((entropy * V) * CriticalPressure) / CriticalTemperature;
  return f;
}

StateTerms stateTermsAt(double T, double V, double r, double theta, bool twoPhase) noexcept {
  // The powers of r that the functions of state and the derivatives at
  // (r, theta) both need, formed once. The evaluator's (r, theta) of a
  // one-phase state is the solution of the model's equations: the
  // derivatives are taken there, unless it is none (at the critical point,
  // where they are infinite or undefined, or where no solution was found).
  const ModelPowers m = powersAt(r, twoPhase);
  const LinearModel lm = linearModelOf(r, theta, m);
  StateTerms out;
  out.functions = functionsAt(T, V, theta, twoPhase, m);
  out.derivativesExact = twoPhase || solvesOnePhaseEquations(T, V, r, theta, lm);
  if (out.derivativesExact) out.derivatives = derivativesOf(lm, T, V, twoPhase);
  return out;
}

PressureSlopes pressureSlopesWithPowers(double T, double V, double r, double theta, const ModelPowers& m,
                                        bool twoPhase) noexcept {
  const PressureTerms p = pressureTermsOf(linearModelOf(r, theta, m), T, V, twoPhase);
  PressureSlopes s;
  s.P = p.P;
  s.dP_dT_V = p.dP_dT_V;
  s.dP_dV_T = -((MolarFactor / V) / V) * p.dP_drho_T;
  return s;
}

}  // namespace Internal

}  // namespace Globals
