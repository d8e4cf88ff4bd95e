// The equation of state of water in the critical region: the scaled equation
// of Levelt-Sengers, Kamgar-Parsi, Balfour and Sengers (1983), Schofield's
// linear parametric model in r and theta, with its coexistence curve and the
// two inverse solvers, plus the three module values the windows share.
//
// Every function is pure: no heap allocation, no exceptions, no I/O. Inputs
// are not validated; impossible inputs run through IEEE arithmetic and a
// search that fails returns exactly 0.
#pragma once

#include <array>
#include <cstdint>

namespace Globals {

using PropertyArray = std::array<double, 5>;
using CoexistenceTable = std::array<std::array<double, 2>, 11>;  // [row][0 liquid | 1 vapour]

// Element 0: the property chosen by selector (0 P in MPa, 1 mu, 2 U, 3 A,
// 4 H in J/mol, 5 S in J/(mol K); 0 for any other selector). Element 1: r,
// element 2: theta (exactly 1 for a two-phase state), elements 3 and 4: the
// saturated liquid and vapour densities in kg/m3 below 647.067 K, else 0.
PropertyArray Levelt_Sengers(std::int64_t selector, double T, double V);

// Inverts the leading terms of the linear model, x = k0 theta r^beta and
// t = r (1 - b^2 theta^2). Selector 0 returns r, 1 returns theta, others 0.
// The r argument is ignored; theta is a hint used only at the critical point.
double RTheta(std::int64_t selector, double r, double theta, double x, double t);

// The coexisting liquid and vapour at T (K). Row 0: saturation pressure (MPa),
// chemical potential (J/mol); rows 1 to 6: density, molar volume, U, A, H, S.
// Above the critical temperature only cell (0,0) is set, to a dividing pressure.
CoexistenceTable Saturation(double T);

// Temperature (K) at which molar volume V (cm3/mol) has pressure P (MPa); 0 on
// failure, including a search that stops without reproducing P.
double Temperature(double P, double V);

// Molar volume (cm3/mol) at T (K) and P (MPa) on the liquid (phase 0) or
// vapour (phase 1) side; 0 on failure, as for Temperature.
double Volume(double T, double P, std::int64_t phase);

extern std::array<double, 4> MolarVolumes;  // all 0.0 at start-up
extern double TempKelvin;                   // 0.0
extern double PresMPa;                      // 0.0

}  // namespace Globals
