// Parameters of the 1983 scaled equation of state for steam in the critical
// region, with every digit as published. Derived constants say what they were
// derived from; their values are those the derivation takes in double
// precision, written out so that no compiler or library can round differently.
#pragma once

namespace Globals::Constants {

// Critical point of water.
inline constexpr double CriticalTemperature = 647.067;  // Tc, K
inline constexpr double CriticalPressure = 22.046;      // Pc, MPa
inline constexpr double CriticalDensity = 322.778;      // rho_c, kg/m3
// Molar mass in g/mol times 1000: rho (kg/m3) = MolarFactor / V (cm3/mol).
inline constexpr double MolarFactor = 18015.28;
// 18015.28 / 322.778, the critical molar volume in cm3/mol.
inline constexpr double CriticalMolarVolume = 55.81322147110397;
// The molar mass of water in g/mol: a value in J/mol divided by it is in kJ/kg,
// and MolarMass / V (cm3/mol) is the density in g/cm3.
inline constexpr double MolarMass = 18.01528;
// T in K = t in degrees Celsius + KelvinAtZeroCelsius.
inline constexpr double KelvinAtZeroCelsius = 273.15;
// 647.067 * 322.778, the scale of the reduced chemical potential on the coexistence curve.
inline constexpr double ChemicalPotentialScale = 208858.99212600003;

// Schofield's linear model.
inline constexpr double K0 = 1.4403;    // amplitude of the leading order-parameter term
inline constexpr double K1 = 0.2942;    // amplitude of the correction order-parameter term
inline constexpr double A = 23.6666;    // amplitude of the chemical-potential term
inline constexpr double C = -0.017762;  // mixing of the chemical potential into the temperature variable
inline constexpr double B2 = 1.3757;    // b^2 of the linear model
inline constexpr double OneMinusB2 = -0.3756999999999999;  // 1 - b^2

// Critical exponents and the exponents built from them.
inline constexpr double Beta = 0.325;
inline constexpr double Gamma = 1.2415;
inline constexpr double Delta = 0.5;                     // correction-to-scaling exponent
inline constexpr double Alpha = 0.10849999999999982;     // 2 - (2 beta + gamma)
inline constexpr double BetaDelta = 1.5665000000000002;  // beta * delta, delta = 4.82 = 1 + gamma / beta
inline constexpr double BetaPlusDelta = 0.825;           // beta + Delta
inline constexpr double OneMinusAlpha = 0.8915000000000002;
inline constexpr double OneMinusAlphaPlusDelta = 1.3915000000000002;  // (1 - alpha) + Delta
inline constexpr double TwoMinusAlpha = 1.8915000000000002;
inline constexpr double TwoMinusAlphaPlusDelta = 2.3915;  // (2 - alpha) + Delta

// Analytic background in the reduced temperature difference.
inline constexpr double P1 = 6.8445;     // pressure, linear
inline constexpr double P2 = -25.4915;   // pressure, quadratic
inline constexpr double P3 = 5.238;      // pressure, cubic
inline constexpr double P11 = 0.491776;  // couples temperature and chemical potential
inline constexpr double Mu0 = -11.2326;  // chemical potential, constant
inline constexpr double Mu1 = -22.6547;  // chemical potential, linear
inline constexpr double Mu2 = -17.8876;  // chemical potential, quadratic
inline constexpr double Mu3 = -4.9332;   // chemical potential, cubic

// Angular functions of theta, as constant + theta^2 * c2 + theta^4 * c4.
inline constexpr double P0Const = 0.586534703230781;
inline constexpr double P0Theta2 = -1.0262433891202185;
inline constexpr double P0Theta4 = 0.6129032258064547;
inline constexpr double P1Const = 0.10324588282611895;
inline constexpr double P1Theta2 = 0.1603224341591927;
inline constexpr double P1Theta4 = -0.1698595146871014;
inline constexpr double S0Const = 1.1094303911610224;
inline constexpr double S0Theta2 = -1.981395981400675;
inline constexpr double S1Const = 0.2469125287786635;
inline constexpr double S1Theta2 = -0.8434113328674835;
// s0 and s1 at theta = +-1, on the coexistence curve.
inline constexpr double S0AtCoexistence = -0.8719655902396526;
inline constexpr double S1AtCoexistence = -0.59649880408882;

// Products of the parameters used as single constants.
inline constexpr double CA = -0.4203661492;                    // c * a
inline constexpr double CAK0 = -0.6054533646927599;            // c * a * k0
inline constexpr double CAK1 = -0.12367172109464;              // c * a * k1
inline constexpr double DiameterTerm1 = 0.527934500506906;     // c * a * k0 * s0(1)
inline constexpr double DiameterTerm2 = 0.07377003373255885;   // c * a * k1 * s1(1)
inline constexpr double PressureTerm1 = 0.24945209584247996;   // k0 * p0(1)
inline constexpr double PressureTerm2 = 0.027569129636133456;  // k1 * p1(1)
inline constexpr double EnergyTerm1 = -29.722694544922085;     // a * k0 * s0(1)
inline constexpr double EnergyTerm2 = -4.153250407192819;      // a * k1 * s1(1)

// Above the critical temperature the phase side of a pressure is decided by
// this dividing pressure, 10^(DividingSlope / T + DividingIntercept) MPa.
inline constexpr double DividingSlope = -2125.7;
inline constexpr double DividingIntercept = 4.6637;

// Iteration budgets and tolerances of the evaluator's density iteration.
inline constexpr int SecantPassCap = 90;
inline constexpr double FirstResidualTolerance = 1e-5;
inline constexpr double SecondResidualTolerance = 1e-9;
inline constexpr double SecantTolerance = 1e-10;
inline constexpr double SecondPointOffset = 1e-6;

}  // namespace Globals::Constants
