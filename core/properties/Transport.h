// Transport and other near-critical properties of water from the state the
// equation gives: the viscosity (the IAPWS 2008 formulation) and the thermal
// conductivity (the IAPWS 2011 formulation), each with its critical
// enhancement, and what follows from them; the static dielectric constant
// (IAPWS 1997) and the surface tension (IAPWS 2014).
//
// The enhancement is built from the correlation length, which takes the
// equation's exact (drho/dP)_T, Cp and Cp/Cv at the state. The releases reduce
// their own variables by their own constants (below), the state's T and rho
// are the equation's: the releases are on ITS-90 and the equation on
// IPTS-68, which moves their smooth background terms by about 1e-4.
#pragma once

#include "core/eos/State.h"

namespace Transport {

// The releases' reducing constants.
inline constexpr double ReducingTemperature = 647.096;  // Tc*, K
inline constexpr double ReducingDensity = 322.0;        // rho_c*, kg/m3
inline constexpr double ReducingPressure = 22.064;      // Pc*, MPa
inline constexpr double GasConstant = 0.46151805;       // R, kJ/(kg K), of the thermal conductivity release

// The correlation length's constants, the releases' own (not the equation's
// exponents).
inline constexpr double CorrelationAmplitude = 0.13;     // xi0, nm
inline constexpr double SusceptibilityAmplitude = 0.06;  // Gamma0
inline constexpr double Nu = 0.630;                      // the correlation length's exponent
inline constexpr double Gamma = 1.239;                   // the susceptibility's exponent
// The reference temperature of the susceptibility's background, in units of Tc*.
inline constexpr double ReferenceTemperatureRatio = 1.5;

// The viscosity's enhancement: qC^-1 and qD^-1 (nm), and its exponent x_mu.
inline constexpr double ViscosityQcInverse = 1.9;
inline constexpr double ViscosityQdInverse = 1.1;
inline constexpr double ViscosityExponent = 0.068;
// The correlation length (nm) below which the viscosity release takes the
// series of its function Y.
inline constexpr double ViscositySeriesLimit = 0.3817016416;
// The thermal conductivity's enhancement: qD^-1 (nm) and its amplitude Lambda.
inline constexpr double ConductivityQdInverse = 0.40;
inline constexpr double ConductivityAmplitude = 177.8514;

// The surface tension (IAPWS 2014): B (mN/m), mu and b of
// sigma = B tau^mu (1 + b tau), tau = 1 - T / Tc taken at the equation's own
// critical temperature 647.067 K (not the release's 647.096 K), so that
// sigma vanishes at the equation's critical point.
inline constexpr double SurfaceTensionAmplitude = 235.8;
inline constexpr double SurfaceTensionExponent = 1.256;
inline constexpr double SurfaceTensionCorrection = -0.625;

// (drho/dP)_T (kg/m3 per MPa) at T_R = 1.5 Tc* and density rho (kg/m3) by the
// thermal conductivity release's density polynomial (its formulation for
// industrial use): the reference the susceptibility is counted from.
double referenceDensitySlope(double rho);

// The correlation length xi (nm) at T (K) and rho (kg/m3) with the state's
// (drho/dP)_T (kg/m3 per MPa); 0 where the susceptibility is below the
// reference's.
double correlationLength(double T, double rho, double drhoDP);

// The viscosity in uPa s: mu0(T) mu1(T, rho) mu2(xi). Without enhancement for
// xi = 0.
double viscosity(double T, double rho, double xi);
// The thermal conductivity in mW/(m K): lambda0(T) lambda1(T, rho) +
// lambda2, whose enhancement takes the state's Cp (kJ/(kg K)), Cp/Cv and
// viscosity (uPa s).
double thermalConductivity(double T, double rho, double xi, double cp, double cpCv, double viscosity);

// The static dielectric constant at T (K) and rho (kg/m3).
double dielectricConstant(double T, double rho);

// The surface tension in mN/m at T (K): 0 at and above the equation's
// critical temperature, not a number for a T that is not a number.
double surfaceTension(double T);

// Everything at once for a state. A two-phase mixture has none of them
// (applicable false); at the critical point itself each takes its limit:
// viscosity, conductivity, kinematic viscosity, Prandtl number and correlation
// length +inf, the diffusivity 0. solved is false where the state's
// derivatives have no exact solution.
struct Properties {
  bool applicable = false;
  bool solved = false;
  double viscosity = 0.0;            // eta, uPa s
  double thermalConductivity = 0.0;  // lambda, mW/(m K)
  double kinematicViscosity = 0.0;   // nu = eta / rho, mm2/s
  double thermalDiffusivity = 0.0;   // a = lambda / (rho Cp), mm2/s
  double prandtl = 0.0;              // eta Cp / lambda
  double correlationLength = 0.0;    // xi, nm
  double dielectricConstant = 0.0;
};
Properties of(const Globals::ThermodynamicState& s);

}  // namespace Transport
