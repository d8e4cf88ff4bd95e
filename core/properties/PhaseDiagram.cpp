#include "core/properties/PhaseDiagram.h"

#include <algorithm>
#include <cmath>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/properties/IsochoreCrossing.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/ValidityRange.h"

namespace PhaseDiagram {

namespace {

using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;

constexpr int StepsPerDecade = 24;
constexpr int EqualSteps = 240;

PointKind phaseOf(double theta) { return Globals::twoPhaseTheta(theta) ? PointKind::TwoPhase : PointKind::OnePhase; }

Point pointAt(double T, double V) {
  const Globals::Evaluation e(Globals::Levelt_Sengers(0, T, V));
  return Point{T, e.value, MolarFactor / V, phaseOf(e.theta)};
}

// Temperatures from lowerTemperature up to the critical one, at differences
// from it that shrink by a constant ratio, ending with the critical temperature.
std::vector<double> coexistenceTemperatures(double lowerTemperature) {
  std::vector<double> temperatures;
  const double widest = CriticalTemperature - lowerTemperature;
  if (widest > 0.0 && std::isfinite(widest)) {
    // A few units in the last place of the critical temperature.
    const double narrowest = 4.0 * (std::nextafter(CriticalTemperature, 1e9) - CriticalTemperature);
    const double ratio = std::pow(10.0, -1.0 / StepsPerDecade);
    for (double d = widest; d >= narrowest; d *= ratio) {
      const double T = CriticalTemperature - d;
      if (temperatures.empty() || T > temperatures.back()) temperatures.push_back(T);
    }
  }
  temperatures.push_back(CriticalTemperature);
  return temperatures;
}

}  // namespace

double x(Plane plane, const Point& p) { return plane == Plane::PressureTemperature ? p.T : p.density; }

double y(Plane plane, const Point& p) { return plane == Plane::TemperatureDensity ? p.T : p.P; }

RangeArea range(Plane plane) {
  using namespace ValidityRange;
  // Enough states that the edges through the two-phase band bend where it starts.
  constexpr int Steps = 104;
  RangeArea area;
  const auto along = [](double from, double to, int i) { return from + (to - from) * i / Steps; };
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
  return Point{CriticalTemperature, s.P, s.liquid.density, PointKind::Critical};
}

Curve coexistence(Plane plane, double lowerTemperature) {
  Curve curve{Kind::Coexistence, 0.0, {}};
  const std::vector<double> temperatures = coexistenceTemperatures(lowerTemperature);
  const auto point = [](double T, int side) {
    const Globals::Coexistence s = Globals::coexistence(T);
    const PointKind kind = T == CriticalTemperature
                               ? PointKind::Critical
                               : (side == 0 ? PointKind::SaturatedLiquid : PointKind::SaturatedVapour);
    return Point{T, s.P, s.phase(side).density, kind};
  };
  if (plane == Plane::PressureTemperature) {
    for (double T : temperatures) curve.points.push_back(point(T, 0));
    return curve;
  }
  curve.points.reserve(2 * temperatures.size());
  for (double T : temperatures) curve.points.push_back(point(T, 0));
  for (auto it = temperatures.rbegin() + 1; it != temperatures.rend(); ++it) curve.points.push_back(point(*it, 1));
  return curve;
}

Curve isochore(double V, double tmin, double tmax) {
  Curve curve{Kind::Isochore, V, {}};
  if (!(tmin <= tmax) || !std::isfinite(tmin) || !std::isfinite(tmax)) return curve;
  std::vector<double> temperatures;
  for (int i = 0; i <= EqualSteps; ++i) temperatures.push_back(tmin + (tmax - tmin) * i / EqualSteps);
  if (const auto crossing = IsochoreCrossing::find(V, tmin, tmax)) temperatures.push_back(crossing->T);
  std::sort(temperatures.begin(), temperatures.end());
  temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());
  for (double T : temperatures) curve.points.push_back(pointAt(T, V));
  return curve;
}

Curve isotherm(double T, double densityMin, double densityMax) {
  Curve curve{Kind::Isotherm, T, {}};
  if (!(densityMin <= densityMax) || !(densityMin > 0.0) || !std::isfinite(densityMax)) return curve;
  std::vector<double> densities;
  for (int i = 0; i <= EqualSteps; ++i) densities.push_back(densityMin + (densityMax - densityMin) * i / EqualSteps);
  if (T < CriticalTemperature) {
    const Globals::Coexistence s = Globals::coexistence(T);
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
  for (const auto& row : table.rows)
    curve.points.push_back(Point{row[0], row[1], MolarFactor / table.V, phaseOf(row[3])});
  return curve;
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
      const double P = i == Steps ? CpMaximumHighestPressure
                                  : CriticalPressure + (CpMaximumHighestPressure - CriticalPressure) * s * s;
      const std::optional<double> T = Pseudocritical::temperature(P);
      if (!T) continue;
      const double V = Globals::Volume(*T, P, 0);
      if (!(V > 0.0)) continue;
      curve.points.push_back(Point{*T, P, MolarFactor / V, PointKind::OnePhase});
    }
    return curve;
  }();
  return line;
}

std::vector<Curve> build(const Request& request) {
  std::vector<Curve> curves;
  curves.push_back(coexistence(request.plane, request.lowerTemperature));
  curves.push_back(Curve{Kind::CriticalPoint, 0.0, {criticalPoint()}});
  if (request.plane == Plane::PressureTemperature) {
    for (double V : request.isochores) curves.push_back(isochore(V, request.lowerTemperature, UpperTemperature));
  } else {
    const auto [low, high] = densitySpan(request.lowerTemperature);
    for (double T : request.isotherms) curves.push_back(isotherm(T, low, high));
  }
  if (request.table && !request.table->rows.empty()) {
    const Table& table = *request.table;
    curves.push_back(tableIsochore(table));
    double tmin = table.rows.front()[0];
    double tmax = tmin;
    for (const auto& row : table.rows) {
      tmin = std::min(tmin, row[0]);
      tmax = std::max(tmax, row[0]);
    }
    Curve crossing{Kind::Crossing, table.V, {}};
    if (const auto c = IsochoreCrossing::find(table.V, tmin, tmax))
      crossing.points.push_back(
          Point{c->T, c->P, c->density, c->liquid ? PointKind::SaturatedLiquid : PointKind::SaturatedVapour});
    curves.push_back(crossing);
  }
  if (request.plane == Plane::PressureTemperature) curves.push_back(cpMaximum());
  return curves;
}

}  // namespace PhaseDiagram
