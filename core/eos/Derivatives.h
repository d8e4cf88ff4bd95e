// Exact derivatives of the scaled equation of state at a state whose
// parametric variables (r, theta) are known.
//
// The equation is a thermodynamic potential: the reduced pressure P~ as a
// function of the reduced temperature difference tau = (T - Tc) / T and the
// reduced chemical-potential difference h = dmu~,
//   P~ = P0(tau) + h (1 + P11 tau) + Psing(t, h),   t = tau + c h,
// with Schofield's linear model giving Psing, its slopes dPsing/dh (the order
// parameter, the density terms k0 theta r^beta + k1 theta r^(beta+Delta)) and
// dPsing/dt (the energy terms a k s(theta) r^(1-alpha) + ...) in r and theta.
// Second derivatives follow by the chain rule through the mapping
// (r, theta) -> (t, h) of the linear model; every thermodynamic derivative at
// constant density is then formed from them in closed form. No difference
// quotient is taken anywhere.
#pragma once

namespace Globals {

// The pressure of a state and its two first derivatives: MPa, MPa/K and
// MPa/(cm3/mol).
struct PressureSlopes {
  double P;
  double dP_dT_V;
  double dP_dV_T;
};

// At temperature T (K) and molar volume V (cm3/mol) with the r and theta that
// Levelt_Sengers returns for them. P is the pressure Levelt_Sengers gives for
// that (r, theta), bit for bit; the slopes are the model's exact slopes at
// that (r, theta), the solution of the model's equations. A two-phase state (T below the critical temperature and theta
// exactly +1 or -1, the evaluator's classification) gets the slope of the
// coexistence curve for dP_dT_V and 0 for dP_dV_T.
PressureSlopes pressureSlopes(double T, double V, double r, double theta);

// P, mu, U, A, H, S (MPa, J/mol, J/(mol K)) as Levelt_Sengers evaluates them
// from the final (r, theta) of a state: for the r and theta it returned, the
// same numbers bit for bit. twoPhase: the state lies inside the coexistence band (then r is the
// coexistence r and theta 1).
struct FunctionsOfState {
  double P = 0.0;
  double mu = 0.0;
  double U = 0.0;
  double A = 0.0;
  double H = 0.0;
  double S = 0.0;
};
FunctionsOfState functionsOfState(double T, double V, double r, double theta, bool twoPhase);

// The exact solution of the model's two equations for a one-phase state,
//   r (1 - b^2 theta^2) = tau + c h(r, theta)   and
//   rho~ = 1 + P11 tau + k0 theta r^beta + k1 theta r^(beta+Delta) + c a (k0 s0 r^(1-alpha) + k1 s1 r^(1-alpha+Delta)),
// by Newton steps from (r, theta), which need only be near it. The
// evaluator's own (r, theta) is that solution already. converged is false
// when the steps do not settle (then r and theta are the values given).
struct ParametricSolution {
  double r = 0.0;
  double theta = 0.0;
  bool converged = false;
};
ParametricSolution exactParametricSolution(double T, double V, double r, double theta);

// Every first and second derivative the properties need, at (T, V) and the
// given (r, theta), per mole. For a two-phase state (twoPhase) they are those
// of the liquid-vapour mixture at the overall molar volume V: its
// compressibility is infinite, so dP_drho_T is 0 and the quantities that
// divide by it are +inf.
struct Derivatives {
  double P = 0.0;             // the model's pressure at (r, theta), MPa
  double dP_dT_V = 0.0;       // MPa/K; the slope of the coexistence curve for a two-phase state
  double dP_drho_T = 0.0;     // MPa/(kg/m3)
  double Cv = 0.0;            // J/(mol K)
  double Cp = 0.0;            // J/(mol K)
  double kappaT = 0.0;        // isothermal compressibility, 1/MPa
  double alphaP = 0.0;        // thermal expansion, 1/K
  double w = 0.0;             // speed of sound, m/s
  double jouleThomson = 0.0;  // K/MPa
  double cpCvRatio = 0.0;
};
Derivatives derivativesAt(double T, double V, double r, double theta, bool twoPhase);

// A one-phase state's derivatives at the exact solution reached from
// (r, theta): exactParametricSolution, then derivativesAt, sharing the last
// evaluation of the model. derivatives is meaningful only when
// solution.converged.
struct ExactDerivatives {
  ParametricSolution solution;
  Derivatives derivatives;
};
ExactDerivatives derivativesAtExactSolution(double T, double V, double r, double theta);

// Whether (r, theta) is the model's answer at T (K) and V (cm3/mol): a
// two-phase state (theta exactly 1 or -1), or a one-phase (r, theta) that
// solves both of its equations to rounding (the test the state's derivatives
// are taken under). r = theta = 0, the critical point's own answer, is left to
// the caller, which knows whether T and V are the critical point.
bool solvesModel(double T, double V, double r, double theta);

}  // namespace Globals
