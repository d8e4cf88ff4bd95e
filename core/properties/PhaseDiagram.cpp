/*
 * Computes every curve of the phase diagram as lists of states, for the window to draw. States
 * come from two evaluators: pointAt reads only the pressure from the equation at T and V and
 * leaves h and s as not-a-number, while pointOf goes through InputPair::stateAt and fills h and s
 * per kilogram, which the energy planes need. Temperatures are either equal steps, or for the
 * coexistence curve differences from the critical temperature shrinking by a constant ratio.
 * Densities are either equal steps, or the solver's densities at which an isobar or isentrope is
 * solved. build assembles the curves a Request asks for in drawing order. cpMaximum keeps one
 * cached line shared by all calls.
 */
#include "core/properties/PhaseDiagram.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/properties/InputPair.h"
#include "core/properties/IsochoreCrossing.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/ValidityRange.h"

namespace PhaseDiagram {

namespace {

using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;
using Globals::Constants::MolarMass;

// Each step multiplies the distance from the critical temperature by 10^(-1/24), about 0.9085, so
// 24 steps shrink it tenfold.
constexpr int StepsPerDecade = 24;
// 240 intervals give 241 equally spaced samples, before any added points.
constexpr int EqualSteps = 240;

// Only twoPhaseTheta decides the kind; Critical and the saturated kinds are set elsewhere.
PointKind phaseOf(double theta) { return Globals::twoPhaseTheta(theta) ? PointKind::TwoPhase : PointKind::OnePhase; }

// e.value is stored as the pressure; h and s keep their not-a-number defaults, which is enough for
// the P-T and density planes.
Point pointAt(double T, double V) {
  const Globals::Evaluation e(Globals::Levelt_Sengers(0, T, V));
  return Point{T, e.value, MolarFactor / V, phaseOf(e.theta)};
}

// Temperatures from lowerTemperature up to the critical one, at differences
// from it that shrink by a constant ratio, ending with the critical temperature.
std::vector<double> coexistenceTemperatures(double lowerTemperature) {
  std::vector<double> temperatures;
  // Zero, negative or not-a-number widths (lowerTemperature at or above the critical temperature,
  // or NaN) skip the loop and leave the critical temperature alone.
  const double widest = CriticalTemperature - lowerTemperature;
  if (widest > 0.0 && std::isfinite(widest)) {
    // A few units in the last place of the critical temperature.
    const double narrowest = 4.0 * (std::nextafter(CriticalTemperature, 1e9) - CriticalTemperature);
    const double ratio = std::pow(10.0, -1.0 / StepsPerDecade);
    // From lowerTemperature 630 K the distance of about 17.07 K falls through some 13.6 decades,
    // giving roughly 326 temperatures before the final one.
    for (double d = widest; d >= narrowest; d *= ratio) {
      const double T = CriticalTemperature - d;
      // Near the end, Tc - d can round to the same double for neighbouring d; the check keeps the
      // list strictly rising.
      if (temperatures.empty() || T > temperatures.back()) temperatures.push_back(T);
    }
  }
  temperatures.push_back(CriticalTemperature);
  return temperatures;
}

}  // namespace

// The default branch covers both density planes.
double x(Plane plane, const Point& p) {
  switch (plane) {
    case Plane::PressureTemperature:
      return p.T;
    case Plane::PressureEnthalpy:
      return p.h;
    case Plane::TemperatureEntropy:
    case Plane::EnthalpyEntropy:
      return p.s;
    default:
      return p.density;
  }
}

// The default branch covers the pressure-temperature, pressure-density and pressure-enthalpy
// planes.
double y(Plane plane, const Point& p) {
  switch (plane) {
    case Plane::TemperatureDensity:
    case Plane::TemperatureEntropy:
      return p.T;
    case Plane::EnthalpyEntropy:
      return p.h;
    default:
      return p.P;
  }
}

// Multiplying by MolarMass turns the plane's per-kilogram h and s into the per-mole values the
// solver takes.
std::array<InputPair::Input, 2> inputsAt(Plane plane, double x, double y) {
  using InputPair::Quantity;
  switch (plane) {
    case Plane::PressureTemperature:
      return {{{Quantity::Pressure, y}, {Quantity::Temperature, x}}};
    case Plane::TemperatureDensity:
      return {{{Quantity::Temperature, y}, {Quantity::Density, x}}};
    case Plane::PressureDensity:
      return {{{Quantity::Pressure, y}, {Quantity::Density, x}}};
    case Plane::PressureEnthalpy:
      return {{{Quantity::Pressure, y}, {Quantity::Enthalpy, x * MolarMass}}};
    case Plane::TemperatureEntropy:
      return {{{Quantity::Temperature, y}, {Quantity::Entropy, x * MolarMass}}};
    case Plane::EnthalpyEntropy:
      break;
  }
  // Reached by EnthalpyEntropy, and by any value outside the enumeration.
  return {{{Quantity::Enthalpy, y * MolarMass}, {Quantity::Entropy, x * MolarMass}}};
}

Point pointOf(double T, double V) {
  const Globals::ThermodynamicState s = InputPair::stateAt(T, V);
  // The critical test comes first, so a critical state is never marked TwoPhase.
  const PointKind kind = InputPair::isCritical(T, V)           ? PointKind::Critical
                         : s.phase == Globals::Phase::TwoPhase ? PointKind::TwoPhase
                                                               : PointKind::OnePhase;
  return Point{s.T, s.P, s.density, kind, s.H / MolarMass, s.S / MolarMass};
}

// The energy planes use pointOf for h and s; the other planes need only the pressure and use
// pointAt.
RangeArea range(Plane plane) {
  using namespace ValidityRange;
  // Enough states that the edges through the two-phase band bend where it starts.
  constexpr int Steps = 104;
  RangeArea area;
  // With 104 steps each edge has 105 states; i = Steps lands exactly on the far bound.
  const auto along = [](double from, double to, int i) { return from + (to - from) * i / Steps; };
  if (energyPlane(plane)) {
    std::vector<Point>& loop = area.upper;
    for (int i = 0; i <= Steps; ++i)
      loop.push_back(pointOf(MinTemperature, MolarFactor / along(MinDensity, MaxDensity, i)));
    // Each later leg starts at i = 1 so that no corner is repeated; the last leg ends at the first
    // point, closing the loop with 417 points.
    for (int i = 1; i <= Steps; ++i)
      loop.push_back(pointOf(along(MinTemperature, MaxTemperature, i), MolarFactor / MaxDensity));
    for (int i = 1; i <= Steps; ++i)
      loop.push_back(pointOf(MaxTemperature, MolarFactor / along(MaxDensity, MinDensity, i)));
    for (int i = 1; i <= Steps; ++i)
      loop.push_back(pointOf(along(MaxTemperature, MinTemperature, i), MolarFactor / MinDensity));
    // lower gets only the loop's start, as the header's RangeArea describes.
    area.lower.push_back(loop.front());
    return area;
  }
  for (int i = 0; i <= Steps; ++i) {
    if (plane == Plane::PressureTemperature) {
      const double T = along(MinTemperature, MaxTemperature, i);
      area.lower.push_back(pointAt(T, MolarFactor / MinDensity));
      area.upper.push_back(pointAt(T, MolarFactor / MaxDensity));
    } else {
      const double density = along(MinDensity, MaxDensity, i);
      area.lower.push_back(pointAt(MinTemperature, MolarFactor / density));
      area.upper.push_back(pointAt(MaxTemperature, MolarFactor / density));
    }
  }
  return area;
}

Point criticalPoint() {
  const Globals::Coexistence s = Globals::coexistence(CriticalTemperature);
  // At the critical temperature the liquid side's values are taken for density, h and s.
  return Point{CriticalTemperature,   s.P, s.liquid.density, PointKind::Critical, s.liquid.H / MolarMass,
               s.liquid.S / MolarMass};
}

Curve coexistence(Plane plane, double lowerTemperature) {
  Curve curve{Kind::Coexistence, 0.0, {}};
  const std::vector<double> temperatures = coexistenceTemperatures(lowerTemperature);
  const auto point = [](double T, int side) {
    const Globals::Coexistence s = Globals::coexistence(T);
    const PointKind kind = T == CriticalTemperature
                               ? PointKind::Critical
                               : (side == 0 ? PointKind::SaturatedLiquid : PointKind::SaturatedVapour);
    const Globals::SaturatedPhase& phase = s.phase(side);
    return Point{T, s.P, phase.density, kind, phase.H / MolarMass, phase.S / MolarMass};
  };
  // Both branches share the saturation pressure, so one branch already draws the P-T curve.
  if (plane == Plane::PressureTemperature) {
    for (double T : temperatures) curve.points.push_back(point(T, 0));
    return curve;
  }
  curve.points.reserve(2 * temperatures.size());
  for (double T : temperatures) curve.points.push_back(point(T, 0));
  // Starting at rbegin() + 1 skips the critical temperature, which the liquid branch already ended
  // on; with only that temperature the loop adds nothing.
  for (auto it = temperatures.rbegin() + 1; it != temperatures.rend(); ++it) curve.points.push_back(point(*it, 1));
  return curve;
}

Curve isochore(double V, double tmin, double tmax) {
  Curve curve{Kind::Isochore, V, {}};
  // NaN or infinite bounds, or tmin above tmax, give an empty isochore.
  if (!(tmin <= tmax) || !std::isfinite(tmin) || !std::isfinite(tmax)) return curve;
  std::vector<double> temperatures;
  for (int i = 0; i <= EqualSteps; ++i) temperatures.push_back(tmin + (tmax - tmin) * i / EqualSteps);
  if (const auto crossing = IsochoreCrossing::find(V, tmin, tmax)) temperatures.push_back(crossing->T);
  std::sort(temperatures.begin(), temperatures.end());
  // Sorting places the crossing among the grid; unique drops it when it equals a grid temperature,
  // and collapses the grid to one point when tmin equals tmax.
  temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());
  for (double T : temperatures) curve.points.push_back(pointAt(T, V));
  return curve;
}

Curve isotherm(double T, double densityMin, double densityMax) {
  Curve curve{Kind::Isotherm, T, {}};
  // Non-positive or NaN densityMin, an infinite densityMax or a reversed span give an empty
  // isotherm.
  if (!(densityMin <= densityMax) || !(densityMin > 0.0) || !std::isfinite(densityMax)) return curve;
  std::vector<double> densities;
  for (int i = 0; i <= EqualSteps; ++i) densities.push_back(densityMin + (densityMax - densityMin) * i / EqualSteps);
  if (T < CriticalTemperature) {
    const Globals::Coexistence s = Globals::coexistence(T);
    // Only coexisting densities inside the span are added, so the curve never reaches outside it.
    for (double d : {s.liquid.density, s.vapour.density})
      if (d >= densityMin && d <= densityMax) densities.push_back(d);
  }
  std::sort(densities.begin(), densities.end());
  densities.erase(std::unique(densities.begin(), densities.end()), densities.end());
  for (double d : densities) curve.points.push_back(pointAt(T, MolarFactor / d));
  return curve;
}

std::array<double, 2> densitySpan(double lowerTemperature) {
  double low = ValidityRange::MinDensity;
  double high = ValidityRange::MaxDensity;
  // At or above the critical temperature the span is the stated range widened: 0.9 * 200 to 1.05 *
  // 420, that is 180 to 441 kg/m3.
  if (lowerTemperature < CriticalTemperature) {
    const Globals::Coexistence s = Globals::coexistence(lowerTemperature);
    if (s.vapour.exists()) low = std::min(low, s.vapour.density);
    if (std::isfinite(s.liquid.density)) high = std::max(high, s.liquid.density);
  }
  return {0.9 * low, 1.05 * high};
}

Curve tableIsochore(const Table& table) {
  Curve curve{Kind::TableIsochore, table.V, {}};
  curve.points.reserve(table.rows.size());
  for (const auto& row : table.rows) {
    // T and P come from the table; the density is derived from V rather than read from the row,
    // and the kind from its theta.
    Point p{row[0], row[1], MolarFactor / table.V, phaseOf(row[3])};
    // h and s come from the equation at the row's T, since the table holds neither.
    const Point state = pointOf(row[0], table.V);
    p.h = state.h;
    p.s = state.s;
    curve.points.push_back(p);
  }
  return curve;
}

namespace {

// The energy planes' isolines end at the top of the stated range: above it
// the dense liquid's isotherms climb steeply and would squeeze the
// coexistence curve into a corner.
constexpr double HighestPressure = 40.0;  // MPa

Curve belowHighestPressure(Curve curve) {
  // Points above 40 MPa are removed; their neighbours below it stay and are joined directly.
  std::erase_if(curve.points, [](const Point& p) { return p.P > HighestPressure; });
  return curve;
}

}  // namespace

Curve quality(double x, double lowerTemperature) {
  Curve curve{Kind::Quality, x, {}};
  for (double T : coexistenceTemperatures(lowerTemperature)) {
    // The temperature list always ends with the critical temperature, so every quality line ends
    // at the critical point.
    if (T == CriticalTemperature) {
      curve.points.push_back(criticalPoint());
      break;
    }
    const Globals::Coexistence c = Globals::coexistence(T);
    // Temperatures without a vapour phase are skipped rather than ending the line.
    if (!c.vapour.exists()) continue;
    // The lever rule in molar volume.
    curve.points.push_back(pointOf(T, c.liquid.V + x * (c.vapour.V - c.liquid.V)));
  }
  return curve;
}

namespace {

// The solver's densities in equal steps, with extra densities added, ascending.
std::vector<double> solverDensities(std::initializer_list<double> extra) {
  std::vector<double> densities;
  for (int i = 0; i <= EqualSteps; ++i)
    densities.push_back(InputPair::MinDensity + (InputPair::MaxDensity - InputPair::MinDensity) * i / EqualSteps);
  // Extras must lie strictly inside, since both ends are already on the grid; NaN extras fail the
  // tests and are dropped.
  for (double d : extra)
    if (d > InputPair::MinDensity && d < InputPair::MaxDensity) densities.push_back(d);
  std::sort(densities.begin(), densities.end());
  densities.erase(std::unique(densities.begin(), densities.end()), densities.end());
  return densities;
}

// The states of the input at each density, hotter than lowerTemperature.
Curve alongDensities(Kind kind, double parameter, InputPair::Input input, const std::vector<double>& densities,
                     double lowerTemperature) {
  Curve curve{kind, parameter, {}};
  // A non-finite pressure or entropy gives an empty curve.
  if (!std::isfinite(input.value)) return curve;
  for (double d : densities) {
    const InputPair::Result r = InputPair::solve(input, {InputPair::Quantity::Density, d});
    // Densities where the solver fails, or whose state is colder than lowerTemperature, are left
    // out, so the curve may have gaps.
    if (r.status != InputPair::Status::Ok || r.state.T < lowerTemperature) continue;
    curve.points.push_back(pointOf(r.state.T, r.state.V));
  }
  return curve;
}

}  // namespace

Curve isothermStates(double T) {
  Curve curve{Kind::Isotherm, T, {}};
  // Zero, negative, NaN or infinite temperatures give an empty curve.
  if (!(T > 0.0) || !std::isfinite(T)) return curve;
  std::vector<double> densities;
  if (T < CriticalTemperature) {
    const Globals::Coexistence s = Globals::coexistence(T);
    densities = solverDensities({s.liquid.density, s.vapour.density});
  } else {
    densities = solverDensities({});
  }
  for (double d : densities) curve.points.push_back(pointOf(T, MolarFactor / d));
  return curve;
}

Curve isochoreStates(double V, double lowerTemperature) {
  Curve curve = isochore(V, lowerTemperature, UpperTemperature);
  // isochore's temperatures are kept, crossing included; each point is recomputed with h and s,
  // and pointOf may mark it Critical.
  for (Point& p : curve.points) p = pointOf(p.T, V);
  return curve;
}

Curve isobar(double P, double lowerTemperature) {
  std::vector<double> densities;
  // Without a saturation temperature at or above lowerTemperature, the saturated densities would
  // be dropped as too cold, so none are added.
  if (const auto T = SaturationTemperature::at(P); T && *T >= lowerTemperature) {
    const Globals::Coexistence s = Globals::coexistence(*T);
    densities = solverDensities({s.liquid.density, s.vapour.density});
  } else {
    densities = solverDensities({});
  }
  return alongDensities(Kind::Isobar, P, {InputPair::Quantity::Pressure, P}, densities, lowerTemperature);
}

Curve isentrope(double s, double lowerTemperature) {
  // The entropy per kilogram is turned into J/(mol K) for the solver.
  return alongDensities(Kind::Isentrope, s, {InputPair::Quantity::Entropy, s * MolarMass}, solverDensities({}),
                        lowerTemperature);
}

Curve cpMaximum() {
  // The same line every time: computed once (each point is a search along
  // its isobar).
  static const Curve line = [] {
    Curve curve{Kind::CpMaximum, 0.0, {criticalPoint()}};
    // Pressures crowd towards the critical pressure, where the line bends
    // most: equal steps in the square root of the distance from it.
    constexpr int Steps = 24;
    for (int i = 1; i <= Steps; ++i) {
      const double s = static_cast<double>(i) / Steps;
      // The last pressure is set exactly so that rounding cannot miss the top; i = 1 gives about
      // Pc + 0.031 MPa and i = 12 about Pc + 4.49 MPa.
      const double P = i == Steps ? CpMaximumHighestPressure
                                  : CriticalPressure + (CpMaximumHighestPressure - CriticalPressure) * s * s;
      const std::optional<double> T = Pseudocritical::temperature(P);
      // Pressures where no maximum is found or the volume is not positive, NaN included, are
      // skipped.
      if (!T) continue;
      const double V = Globals::Volume(*T, P, 0);
      if (!(V > 0.0)) continue;
      // h and s for the energy planes, from the state at T and V.
      const Globals::ThermodynamicState state = InputPair::stateAt(*T, V);
      curve.points.push_back(
          Point{*T, P, MolarFactor / V, PointKind::OnePhase, state.H / MolarMass, state.S / MolarMass});
    }
    return curve;
  }();
  return line;
}

std::vector<Curve> build(const Request& request) {
  std::vector<Curve> curves;
  curves.push_back(coexistence(request.plane, request.lowerTemperature));
  curves.push_back(Curve{Kind::CriticalPoint, 0.0, {criticalPoint()}});
  // The energy planes clip their isolines at 40 MPa; the cpMaximum line needs no clipping, as it
  // ends at 40 MPa.
  if (energyPlane(request.plane)) {
    for (double x : Qualities) curves.push_back(quality(x, request.lowerTemperature));
    for (double T : request.isotherms) curves.push_back(belowHighestPressure(isothermStates(T)));
    for (double P : request.isobars) curves.push_back(belowHighestPressure(isobar(P, request.lowerTemperature)));
    for (double V : request.isochores)
      curves.push_back(belowHighestPressure(isochoreStates(V, request.lowerTemperature)));
    if (request.plane == Plane::PressureEnthalpy)
      for (double s : request.isentropes)
        curves.push_back(belowHighestPressure(isentrope(s, request.lowerTemperature)));
    curves.push_back(cpMaximum());
  } else if (request.plane == Plane::PressureTemperature) {
    for (double V : request.isochores) curves.push_back(isochore(V, request.lowerTemperature, UpperTemperature));
  } else {
    // One density span, from lowerTemperature, serves every isotherm.
    const auto [low, high] = densitySpan(request.lowerTemperature);
    for (double T : request.isotherms) curves.push_back(isotherm(T, low, high));
  }
  if (request.table && !request.table->rows.empty()) {
    const Table& table = *request.table;
    curves.push_back(tableIsochore(table));
    // The rows need not be in temperature order, so both bounds are searched over all of them.
    double tmin = table.rows.front()[0];
    double tmax = tmin;
    for (const auto& row : table.rows) {
      tmin = std::min(tmin, row[0]);
      tmax = std::max(tmax, row[0]);
    }
    // The crossing curve is added even when empty, keeping the number of curves fixed for a given
    // table.
    Curve crossing{Kind::Crossing, table.V, {}};
    if (const auto c = IsochoreCrossing::find(table.V, tmin, tmax)) {
      const Globals::SaturatedPhase phase = Globals::coexistence(c->T).phase(c->liquid ? 0 : 1);
      crossing.points.push_back(Point{c->T, c->P, c->density,
                                      c->liquid ? PointKind::SaturatedLiquid : PointKind::SaturatedVapour,
                                      phase.H / MolarMass, phase.S / MolarMass});
    }
    curves.push_back(crossing);
  }
  // In the P-T plane the pseudocritical line is drawn last, after the table's curves.
  if (request.plane == Plane::PressureTemperature) curves.push_back(cpMaximum());
  return curves;
}

}  // namespace PhaseDiagram
