// The curves of the phase diagram, computed here and only drawn by the
// window: the coexistence curve, the critical point, the stated range,
// isochores, isotherms, an isochore table and where it meets the coexistence
// curve. Every point carries T, P and density, so that each plane and each
// read-out takes what it needs from the same numbers.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace PhaseDiagram {

// The three planes, named y-x: pressure over temperature, temperature over
// density, pressure over density.
enum class Plane { PressureTemperature, TemperatureDensity, PressureDensity };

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
};

// A point's coordinates in a plane: x is T (P-T) or density, y is P or T (T-density).
double x(Plane plane, const Point& p);
double y(Plane plane, const Point& p);

enum class Kind { Coexistence, CriticalPoint, Isochore, Isotherm, TableIsochore, Crossing, CpMaximum };

struct Curve {
  Kind kind = Kind::Coexistence;
  double parameter = 0.0;  // the molar volume of an isochore (cm3/mol), the temperature of an isotherm (K)
  std::vector<Point> points;
};

// The stated range, 643-695 K and 200-420 kg/m3, as the equation maps it into
// a plane: the area between two edges, each a list of states in the order of
// the plane's x. In the temperature-density plane the edges are the two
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
  std::vector<double> isotherms;    // K; drawn in the two density planes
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

// The pseudocritical line in the pressure-temperature plane: the temperature of
// the maximum of Cp on each isobar (Pseudocritical::temperature), from the
// critical point up to CpMaximumHighestPressure, in rising pressure. Above
// 695 K, at about 36.4 MPa, the line leaves the stated range: its points there
// are the equation's extrapolation.
inline constexpr double CpMaximumHighestPressure = 40.0;  // MPa
Curve cpMaximum();

// The table's rows as points, in their order.
Curve tableIsochore(const Table& table);

// Every curve the request asks for, in drawing order: coexistence, critical
// point, isochores or isotherms, the table's isochore, its crossing (when the
// isochore meets the coexistence curve inside the table's temperatures), and
// in the pressure-temperature plane the pseudocritical line.
std::vector<Curve> build(const Request& request);

}  // namespace PhaseDiagram
