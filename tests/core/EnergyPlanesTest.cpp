// The pressure-enthalpy, temperature-entropy and enthalpy-entropy planes:
// every point of an isoline is the state the any-two solver finds from the
// plane's two coordinates, and that state has the isoline's value; the
// coexistence curve is Saturation's own cells.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/properties/InputPair.h"
#include "core/properties/PhaseDiagram.h"
#include "core/properties/Pseudocritical.h"

namespace {

using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarMass;
using PhaseDiagram::Kind;
using PhaseDiagram::Plane;

struct IsolineCase {
  const char* name;
  Plane plane;
  Kind kind;
  double parameter;
  // Relative, on the isoline's value. The solver reproduces the plane's two
  // coordinates to 1e-9; a value it does not take as input follows to the
  // condition of the pair: the molar volume from (P, h) at 700 K, the
  // pressure from (h, s) in the stiff liquid, hold to a few 1e-9 only.
  double tolerance;
};

// Within this of the critical temperature the coexisting volumes differ so
// little that (h, s) or (T, s) fix the vapour fraction no better than the
// solver's tolerance allows: there the state found is checked by its
// temperature, the line's point by its own vapour fraction.
constexpr double NearCritical = 1e-3;  // K

// The value an isoline holds constant, at a state.
double heldValue(Kind kind, const Globals::ThermodynamicState& s) {
  switch (kind) {
    case Kind::Isotherm:
      return s.T;
    case Kind::Isobar:
      return s.P;
    case Kind::Isochore:
      return s.V;
    case Kind::Isentrope:
      return s.S / MolarMass;
    default:
      return s.vapourFraction;
  }
}

PhaseDiagram::Curve curveOf(const IsolineCase& c) {
  PhaseDiagram::Request request;
  request.plane = c.plane;
  switch (c.kind) {
    case Kind::Isotherm:
      request.isotherms = {c.parameter};
      break;
    case Kind::Isobar:
      request.isobars = {c.parameter};
      break;
    case Kind::Isochore:
      request.isochores = {c.parameter};
      break;
    case Kind::Isentrope:
      request.isentropes = {c.parameter};
      break;
    default:
      break;
  }
  for (PhaseDiagram::Curve& curve : PhaseDiagram::build(request))
    if (curve.kind == c.kind && curve.parameter == c.parameter) return curve;
  return {};
}

class Isoline : public ::testing::TestWithParam<IsolineCase> {};

TEST_P(Isoline, EveryPointIsTheSolversStateOfThePlanesCoordinates) {
  const IsolineCase& c = GetParam();
  const PhaseDiagram::Curve curve = curveOf(c);
  ASSERT_GT(curve.points.size(), 20u) << c.name;
  int twoPhase = 0;
  for (const PhaseDiagram::Point& p : curve.points) {
    const double x = PhaseDiagram::x(c.plane, p);
    const double y = PhaseDiagram::y(c.plane, p);
    ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << c.name << " T = " << p.T;
    if (p.kind == PhaseDiagram::PointKind::Critical) continue;  // every vapour fraction at once
    const auto in = PhaseDiagram::inputsAt(c.plane, x, y);
    const InputPair::Result r = InputPair::solve(in[0], in[1]);
    ASSERT_EQ(r.status, InputPair::Status::Ok) << c.name << " T = " << p.T << " rho = " << p.density;
    if (c.kind == Kind::Quality && CriticalTemperature - p.T < NearCritical) {
      EXPECT_NEAR(r.state.T, p.T, 1e-9 * p.T) << c.name;
      EXPECT_NEAR(InputPair::stateAt(p.T, Globals::Constants::MolarFactor / p.density).vapourFraction, c.parameter,
                  1e-6)
          << c.name << " at T = " << p.T;
      continue;
    }
    const double held = heldValue(c.kind, r.state);
    EXPECT_NEAR(held, c.parameter, c.tolerance * std::fabs(c.parameter))
        << c.name << " at T = " << p.T << " K, rho = " << p.density << " kg/m3";
    if (r.state.phase == Globals::Phase::TwoPhase) ++twoPhase;
  }
  // The lines below the critical point run through the two-phase region.
  if (c.kind == Kind::Quality || (c.kind == Kind::Isotherm && c.parameter < CriticalTemperature) ||
      (c.kind == Kind::Isobar && c.parameter < CriticalPressure)) {
    EXPECT_GT(twoPhase, 2) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EnergyPlanes, Isoline,
    ::testing::Values(IsolineCase{"isotherm640_ph", Plane::PressureEnthalpy, Kind::Isotherm, 640.0, 1e-9},
                      IsolineCase{"isotherm650_ph", Plane::PressureEnthalpy, Kind::Isotherm, 650.0, 1e-9},
                      IsolineCase{"isotherm680_ph", Plane::PressureEnthalpy, Kind::Isotherm, 680.0, 1e-9},
                      IsolineCase{"isochore55_ph", Plane::PressureEnthalpy, Kind::Isochore, 55.0, 1e-8},
                      IsolineCase{"isentrope4p4_ph", Plane::PressureEnthalpy, Kind::Isentrope, 4.4, 1e-9},
                      IsolineCase{"isobar20_ts", Plane::TemperatureEntropy, Kind::Isobar, 20.0, 1e-9},
                      IsolineCase{"isobar25_ts", Plane::TemperatureEntropy, Kind::Isobar, 25.0, 1e-9},
                      IsolineCase{"isobar20_hs", Plane::EnthalpyEntropy, Kind::Isobar, 20.0, 3e-8},
                      IsolineCase{"isobar30_hs", Plane::EnthalpyEntropy, Kind::Isobar, 30.0, 3e-8},
                      IsolineCase{"isotherm660_hs", Plane::EnthalpyEntropy, Kind::Isotherm, 660.0, 1e-9},
                      IsolineCase{"quality01_ph", Plane::PressureEnthalpy, Kind::Quality, 0.1, 1e-9},
                      IsolineCase{"quality05_ts", Plane::TemperatureEntropy, Kind::Quality, 0.5, 1e-9},
                      IsolineCase{"quality09_hs", Plane::EnthalpyEntropy, Kind::Quality, 0.9, 1e-9}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyPlanes, CoexistenceIsSaturationsCellsAndMeetsAtTheCriticalPoint) {
  for (Plane plane : {Plane::PressureEnthalpy, Plane::TemperatureEntropy, Plane::EnthalpyEntropy}) {
    const PhaseDiagram::Curve curve = PhaseDiagram::coexistence(plane, 630.0);
    ASSERT_GT(curve.points.size(), 200u);
    bool sawCritical = false;
    for (const PhaseDiagram::Point& p : curve.points) {
      const Globals::Coexistence c = Globals::coexistence(p.T);
      const Globals::SaturatedPhase& phase = p.kind == PhaseDiagram::PointKind::SaturatedVapour ? c.vapour : c.liquid;
      EXPECT_EQ(p.P, c.P);
      EXPECT_EQ(p.h, phase.H / MolarMass);
      EXPECT_EQ(p.s, phase.S / MolarMass);
      sawCritical = sawCritical || p.kind == PhaseDiagram::PointKind::Critical;
    }
    EXPECT_TRUE(sawCritical);
    // Liquid up to the critical point, then vapour down: both ends at 630 K.
    EXPECT_EQ(curve.points.front().T, 630.0);
    EXPECT_EQ(curve.points.back().T, 630.0);
    EXPECT_EQ(curve.points.front().kind, PhaseDiagram::PointKind::SaturatedLiquid);
    EXPECT_EQ(curve.points.back().kind, PhaseDiagram::PointKind::SaturatedVapour);
    const PhaseDiagram::Point critical = PhaseDiagram::criticalPoint();
    EXPECT_NEAR(critical.h, InputPair::criticalState().H / MolarMass, 1e-9 * critical.h);
    EXPECT_NEAR(critical.s, InputPair::criticalState().S / MolarMass, 1e-9 * critical.s);
  }
}

TEST(EnergyPlanes, DefaultFamiliesQualityLinesAndTheCpMaximum) {
  PhaseDiagram::Request request;
  request.plane = Plane::PressureEnthalpy;
  request.isotherms = {640.0, 647.067, 650.0, 660.0, 680.0};
  const std::vector<PhaseDiagram::Curve> curves = PhaseDiagram::build(request);
  int qualities = 0, isotherms = 0;
  for (const PhaseDiagram::Curve& curve : curves) {
    qualities += curve.kind == Kind::Quality;
    isotherms += curve.kind == Kind::Isotherm && !curve.points.empty();
    if (curve.kind != Kind::CpMaximum) continue;
    ASSERT_GT(curve.points.size(), 12u);
    EXPECT_EQ(curve.points.front().kind, PhaseDiagram::PointKind::Critical);
    for (const PhaseDiagram::Point& p : curve.points) {
      if (p.kind == PhaseDiagram::PointKind::Critical) continue;
      EXPECT_GT(p.P, CriticalPressure);
      const auto T = Pseudocritical::temperature(p.P);
      ASSERT_TRUE(T.has_value());
      EXPECT_NEAR(p.T, *T, 1e-9 * *T);
    }
  }
  EXPECT_EQ(qualities, 9);
  EXPECT_EQ(isotherms, 5);
}

TEST(EnergyPlanes, RangeIsAClosedOutlineThroughItsCorners) {
  for (Plane plane : {Plane::PressureEnthalpy, Plane::TemperatureEntropy, Plane::EnthalpyEntropy}) {
    const PhaseDiagram::RangeArea area = PhaseDiagram::range(plane);
    ASSERT_EQ(area.lower.size(), 1u);
    ASSERT_GT(area.upper.size(), 8u);
    EXPECT_EQ(area.upper.front().h, area.upper.back().h);
    EXPECT_EQ(area.upper.front().s, area.upper.back().s);
    double minT = 1e9, maxT = 0.0, minRho = 1e9, maxRho = 0.0;
    for (const PhaseDiagram::Point& p : area.upper) {
      ASSERT_TRUE(std::isfinite(p.h) && std::isfinite(p.s));
      minT = std::min(minT, p.T);
      maxT = std::max(maxT, p.T);
      minRho = std::min(minRho, p.density);
      maxRho = std::max(maxRho, p.density);
    }
    EXPECT_NEAR(minT, 643.0, 1e-9);
    EXPECT_NEAR(maxT, 695.0, 1e-9);
    EXPECT_NEAR(minRho, 200.0, 1e-9);
    EXPECT_NEAR(maxRho, 420.0, 1e-9);
  }
}

}  // namespace
