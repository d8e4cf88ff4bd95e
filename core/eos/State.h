// The whole thermodynamic state of water at a temperature and a molar volume:
// the functions of state as the windows show them, the phase and the
// coexisting densities, and every derivative of the scaled equation of state
// exactly, from its parametric variables.
#pragma once

namespace Globals {

enum class Phase : unsigned char {
  OnePhase,
  TwoPhase,  // inside the coexistence band: a mixture of saturated liquid and vapour
};

struct ThermodynamicState {
  double T = 0.0;        // K
  double V = 0.0;        // molar volume, cm3/mol
  double density = 0.0;  // kg/m3, 18015.28 / V
  Phase phase = Phase::OnePhase;

  // As Levelt_Sengers gives them, the numbers of the windows: MPa, J/mol and
  // J/(mol K). For a two-phase state P and mu are the saturation values and
  // U, A, H, S those of the mixture at the overall molar volume.
  double P = 0.0;
  double mu = 0.0;  // chemical potential, the molar Gibbs energy
  double U = 0.0;
  double A = 0.0;
  double H = 0.0;
  double S = 0.0;
  double r = 0.0;      // Levelt_Sengers' r
  double theta = 0.0;  // Levelt_Sengers' theta: exactly 1 for a two-phase state

  // The coexisting liquid and vapour densities at T (kg/m3) below the
  // critical temperature, 0 above it. The vapour fraction (by mass, which for
  // one substance is also by moles) is the lever rule in molar volume for a
  // two-phase state and not a number for a one-phase state.
  double rhoLiquid = 0.0;
  double rhoVapour = 0.0;
  double vapourFraction = 0.0;

  // Exact derivatives of the model. For a one-phase state they are taken at
  // the evaluator's r and theta, the solution of the model's equations for
  // this T and density, where P, mu, U, A, H and S are taken too;
  // derivativesExact is false, and every derivative not a number, where
  // (r, theta) is no solution (at the critical point itself, where they are
  // infinite or undefined, or for an input that is no state of water).
  //
  // For a two-phase state: Cv is that of the mixture at constant overall
  // volume (finite, with a jump at the coexistence curve); dP_dT_V is the
  // slope of the coexistence curve; dP_drho_T is 0; Cp, kappaT, alphaP and
  // cpCvRatio are +inf; w is the equilibrium sound speed of the mixture,
  // -V^2 (dP/dV) at constant entropy, = V sqrt(T / (M Cv)) dP/dT; and the
  // Joule-Thomson coefficient is 1 / (dP/dT) along the coexistence curve,
  // the limit of (T alphaP - 1) V / Cp.
  bool derivativesExact = false;
  double Cv = 0.0;            // isochoric heat capacity, J/(mol K)
  double Cp = 0.0;            // isobaric heat capacity, J/(mol K)
  double kappaT = 0.0;        // isothermal compressibility, 1/MPa
  double alphaP = 0.0;        // isobaric thermal expansion, 1/K
  double dP_dT_V = 0.0;       // MPa/K
  double dP_drho_T = 0.0;     // MPa/(kg/m3)
  double w = 0.0;             // speed of sound, m/s
  double jouleThomson = 0.0;  // Joule-Thomson coefficient (dT/dP) at constant H, K/MPa
  double cpCvRatio = 0.0;     // Cp / Cv

  // Per kilogram, as the windows show them: kJ/kg and kJ/(kg K), the value
  // per mole divided by the molar mass 18.01528 g/mol.
  struct PerKilogram {
    double mu = 0.0;
    double U = 0.0;
    double A = 0.0;
    double H = 0.0;
    double S = 0.0;
    double Cv = 0.0;
    double Cp = 0.0;
  } perKilogram;
};

// T in K, V in cm3/mol. One call of Levelt_Sengers, then the rest from its
// r and theta.
ThermodynamicState state(double T, double V);

}  // namespace Globals
