// The curves of the phase diagram, computed here and only drawn by the
// window: the coexistence curve, the critical point, the stated range,
// isochores, isotherms, an isochore table and where it meets the coexistence
// curve; in the engineers' planes also the lines of constant vapour fraction,
// isobars, isentropes and the line of the Cp maximum. Every point carries T,
// P and density (and, where an energy plane needs them, h and s), so that each
// plane and each read-out takes what it needs from the same numbers.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "core/properties/InputPair.h"

namespace PhaseDiagram {

// The planes, named y-x: pressure over temperature, temperature over density,
// pressure over density, and the engineers' planes: pressure over enthalpy,
// temperature over entropy, enthalpy over entropy.
enum class Plane {
  PressureTemperature,
  TemperatureDensity,
  PressureDensity,
  PressureEnthalpy,
  TemperatureEntropy,
  EnthalpyEntropy,
};
inline constexpr int PlaneCount = 6;

// The planes whose axes are the enthalpy or the entropy.
constexpr bool energyPlane(Plane plane) {
  return plane == Plane::PressureEnthalpy || plane == Plane::TemperatureEntropy || plane == Plane::EnthalpyEntropy;
}

enum class PointKind {
  OnePhase,
  TwoPhase,         // theta exactly 1 or -1: the pressure is the coexistence pressure
  SaturatedLiquid,  // on the liquid branch of the coexistence curve
  SaturatedVapour,  // on the vapour branch
  Critical,
};

struct Point {
  double T = 0.0;        // K
  double P = 0.0;        // MPa
  double density = 0.0;  // kg/m3
  PointKind kind = PointKind::OnePhase;
  // Per kilogram, from the equation's own zero: kJ/kg and kJ/(kg K). Not a
  // number where a curve of the density planes did not need them.
  double h = std::numeric_limits<double>::quiet_NaN();
  double s = std::numeric_limits<double>::quiet_NaN();
};

// A point's coordinates in a plane: x is T (P-T), density, h (P-h) or s; y is
// P, T (T-density, T-s) or h (h-s).
double x(Plane plane, const Point& p);
double y(Plane plane, const Point& p);

// The state at a place of the plane: the solver's two inputs, x and y in the
// plane's units turned into the core's (h and s per kilogram into J/mol and
// J/(mol K)).
std::array<InputPair::Input, 2> inputsAt(Plane plane, double x, double y);

enum class Kind {
  Coexistence,
  CriticalPoint,
  Isochore,
  Isotherm,
  TableIsochore,
  Crossing,
  Quality,  // a line of constant vapour fraction inside the coexistence curve
  Isobar,
  Isentrope,
  CpMaximum,  // the temperatures of the Cp maximum on the isobars above the critical pressure
  Path,       // a process path: states given by the user, in their order
};

struct Curve {
  Kind kind = Kind::Coexistence;
  // The molar volume of an isochore (cm3/mol), the temperature of an isotherm
  // (K), the pressure of an isobar (MPa), the entropy of an isentrope
  // (kJ/(kg K)), the vapour fraction of a quality line.
  double parameter = 0.0;
  std::vector<Point> points;
};

// The stated range, 643-695 K and 200-420 kg/m3, as the equation maps it into
// a plane: the area between two edges, each a list of states in the order of
// the plane's x. In an energy plane the area is no longer bounded by two
// graphs of x: upper holds its whole outline, a closed loop (the isotherm of
// 643 K from 200 to 420 kg/m3, the isochore of 420 kg/m3 up to 695 K, the
// isotherm of 695 K back to 200 kg/m3, the isochore of 200 kg/m3 down to 643
// K), and lower its first point only. In the temperature-density plane the edges are the two
// isotherms; in the pressure-temperature plane the isochores of 200 and 420
// kg/m3 (the pressure grows with the density at each temperature); in the
// pressure-density plane the isotherms of 643 and 695 K (the pressure grows
// with the temperature at each density).
struct RangeArea {
  std::vector<Point> lower;
  std::vector<Point> upper;
};
RangeArea range(Plane plane);

// An isochore table: its molar volume and rows of T (K), P (MPa), r, theta.
struct Table {
  double V = 0.0;
  std::vector<std::array<double, 4>> rows;
};

struct Request {
  Plane plane = Plane::PressureTemperature;
  double lowerTemperature = 630.0;  // where the coexistence curve starts, K
  std::vector<double> isochores;    // molar volumes, cm3/mol; drawn in the P-T plane
  std::vector<double> isotherms;    // K; drawn in the two density planes and the energy planes
  std::vector<double> isobars;      // MPa; drawn in the energy planes
  std::vector<double> isentropes;   // kJ/(kg K); drawn in the pressure-enthalpy plane
  std::optional<Table> table;       // drawn in every plane, with its crossing
};

// Temperatures above this are not drawn: the range ends at 695 K.
inline constexpr double UpperTemperature = 700.0;

// The coexistence curve from lowerTemperature to the critical temperature,
// sampled at differences from the critical temperature that shrink in equal
// ratios (24 to a decade) down to a few units in the last place of T, so that
// the flat top keeps its shape at any zoom. P-T: the saturation pressure,
// rising. Density planes: the liquid branch up to the critical point, then the
// vapour branch down. Every point is Saturation's own cells.
Curve coexistence(Plane plane, double lowerTemperature);

// The critical point of the equation: 647.067 K, 22.046 MPa, 322.778 kg/m3 as
// Saturation gives them at the critical temperature.
Point criticalPoint();

// Pressure along the isochore of molar volume V, equal temperature steps from
// tmin to tmax, with the crossing of the coexistence curve added as a point.
Curve isochore(double V, double tmin, double tmax);

// Pressure along the isotherm T, equal density steps from densityMin to
// densityMax, with the coexisting densities added as points below the
// critical temperature, so the two-phase part is flat from corner to corner.
Curve isotherm(double T, double densityMin, double densityMax);

// The density span of the isotherms: a little beyond the coexisting
// densities at lowerTemperature, and beyond the stated range.
std::array<double, 2> densitySpan(double lowerTemperature);

// The pseudocritical line (in the pressure-temperature and the energy planes,
// its points with h and s): the temperature of
// the maximum of Cp on each isobar (Pseudocritical::temperature), from the
// critical point up to CpMaximumHighestPressure, in rising pressure. Above
// 695 K, at about 36.4 MPa, the line leaves the stated range: its points there
// are the equation's extrapolation.
inline constexpr double CpMaximumHighestPressure = 40.0;  // MPa
Curve cpMaximum();

// The table's rows as points, in their order.
Curve tableIsochore(const Table& table);

// --- the energy planes ------------------------------------------------------

// The vapour fractions of the quality lines.
inline constexpr std::array<double, 9> Qualities = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};

// The point of a state, h and s per kilogram.
Point pointOf(double T, double V);

// The mixture of vapour fraction x on each of the coexistence curve's
// temperatures from lowerTemperature, ending at the critical point.
Curve quality(double x, double lowerTemperature);

// Isotherms and isochores with h and s: the states at T (K) over the solver's
// densities (120-560 kg/m3, the coexisting densities added below the
// critical temperature), or at V (cm3/mol) from lowerTemperature to
// UpperTemperature, its crossing added.
Curve isothermStates(double T);
Curve isochoreStates(double V, double lowerTemperature);

// The isobar P (MPa) or the isentrope s (kJ/(kg K)): at each of the solver's
// densities the state of that pressure or entropy, hotter than
// lowerTemperature, the isobar's saturated liquid and vapour added below the
// critical pressure, so that its two-phase part is straight from corner to
// corner.
Curve isobar(double P, double lowerTemperature);
Curve isentrope(double s, double lowerTemperature);

// Every curve the request asks for, in drawing order: coexistence, critical
// point, isochores or isotherms, the table's isochore, its crossing (when the
// isochore meets the coexistence curve inside the table's temperatures), and
// in the pressure-temperature plane the pseudocritical line. In an energy
// plane: coexistence, critical point, the quality lines, the isotherms,
// isobars, isochores (and in the pressure-enthalpy plane the isentropes) up to
// 40 MPa, the top of the stated range, the pseudocritical line, the table's
// isochore and its crossing.
std::vector<Curve> build(const Request& request);

}  // namespace PhaseDiagram
