/*
 * Tests for the phase-diagram pieces: the validity range, the isochore crossing with the
 * coexistence curve, the coexistence and isotherm curves, the Cp-maximum line and the range
 * outline. Most checks require each point to carry exactly the values that Globals::Saturation or
 * Levelt_Sengers give at its temperature, so curves are built from the equation's own numbers
 * rather than interpolated. The Build tests also fix the order of the curves that
 * PhaseDiagram::build returns.
 */
#include "core/properties/PhaseDiagram.h"
#include "core/properties/Pseudocritical.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/properties/IsochoreCrossing.h"
#include "core/properties/ValidityRange.h"

namespace {

using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;
using PhaseDiagram::Plane;

// The range runs from 643 to 695 K and from 200 to 420 kg/m3, and density is MolarFactor divided
// by the molar volume.
TEST(ValidityRange, BoundsAreInsideAndNotANumberIsOutside) {
  EXPECT_TRUE(ValidityRange::contains(643.0, MolarFactor / 200.0));
  EXPECT_TRUE(ValidityRange::contains(695.0, MolarFactor / 420.0));
  EXPECT_FALSE(ValidityRange::contains(642.999, 55.8));
  EXPECT_FALSE(ValidityRange::contains(695.001, 55.8));
  EXPECT_FALSE(ValidityRange::contains(650.0, 100.0));  // 180 kg/m3
  EXPECT_FALSE(ValidityRange::contains(650.0, 40.0));   // 450 kg/m3
  // A zero volume or a NaN temperature falls outside, because the comparisons fail.
  EXPECT_FALSE(ValidityRange::contains(650.0, 0.0));
  EXPECT_FALSE(ValidityRange::contains(std::nan(""), 55.8));
  EXPECT_TRUE(ValidityRange::containsCoexistenceTemperature(CriticalTemperature));
  // 647.0671 K lies just above the critical temperature, and 642.9 K lies below 643 K.
  EXPECT_FALSE(ValidityRange::containsCoexistenceTemperature(647.0671));
  EXPECT_FALSE(ValidityRange::containsCoexistenceTemperature(642.9));
}

// The crossing lies on both curves: the saturated density of its branch is the
// isochore's density, and the isochore's pressure there is the saturation pressure.
class Crossing : public ::testing::TestWithParam<double> {};

TEST_P(Crossing, LiesOnTheIsochoreAndOnTheCoexistenceCurve) {
  const double V = GetParam();
  // The search covers 600 to 700 K, but a crossing can only lie at or below the critical
  // temperature.
  const auto c = IsochoreCrossing::find(V, 600.0, 700.0);
  ASSERT_TRUE(c.has_value()) << V;
  EXPECT_GE(c->T, 600.0);
  EXPECT_LE(c->T, CriticalTemperature);
  EXPECT_NEAR(c->density, MolarFactor / V, 1e-9 * (MolarFactor / V));
  const Globals::CoexistenceTable s = Globals::Saturation(c->T);
  // Exact equality: the crossing's pressure is Saturation's own value at the crossing temperature.
  EXPECT_EQ(c->P, s[0][0]);
  // The branch is liquid when the isochore's density is at least the critical density.
  EXPECT_EQ(c->liquid, MolarFactor / V >= Globals::Constants::CriticalDensity);
  const double onIsochore = Globals::Levelt_Sengers(0, c->T, V)[0];
  EXPECT_NEAR(onIsochore, c->P, 1e-9 * c->P) << "V = " << V;
  // Just below it the isochore is two-phase, just above it one phase.
  if (c->T < CriticalTemperature - 1e-6) {
    // The isochore's third entry is ±1 a microkelvin below the crossing and not ±1 a microkelvin
    // above it, so the two-phase boundary is at c->T.
    EXPECT_EQ(std::fabs(Globals::Levelt_Sengers(0, c->T - 1e-6, V)[2]), 1.0);
    EXPECT_NE(std::fabs(Globals::Levelt_Sengers(0, c->T + 1e-6, V)[2]), 1.0);
  }
}

// Volumes on both sides of the critical molar volume, so both branches are crossed.
INSTANTIATE_TEST_SUITE_P(MolarVolumes, Crossing,
                         ::testing::Values(35.0, 45.0, 55.0, Globals::Constants::CriticalMolarVolume, 56.0, 70.0,
                                           90.0));

// At 45 cm3/mol the crossing lies below 646.9 K, so a window starting there finds nothing. A zero
// or NaN volume, or reversed bounds, also give none.
TEST(Crossing, NoneOutsideTheTemperaturesOrForNoVolume) {
  EXPECT_FALSE(IsochoreCrossing::find(45.0, 646.9, 700.0).has_value());  // meets the curve lower down
  EXPECT_FALSE(IsochoreCrossing::find(45.0, 648.0, 700.0).has_value());  // above the critical point
  EXPECT_FALSE(IsochoreCrossing::find(0.0, 600.0, 700.0).has_value());
  EXPECT_FALSE(IsochoreCrossing::find(std::nan(""), 600.0, 700.0).has_value());
  EXPECT_FALSE(IsochoreCrossing::find(45.0, 700.0, 600.0).has_value());
}

TEST(Coexistence, EveryPointIsSaturationsOwnCells) {
  for (Plane plane : {Plane::PressureTemperature, Plane::TemperatureDensity, Plane::PressureDensity}) {
    const PhaseDiagram::Curve c = PhaseDiagram::coexistence(plane, 630.0);
    ASSERT_GT(c.points.size(), 100u);
    for (const PhaseDiagram::Point& p : c.points) {
      const Globals::CoexistenceTable s = Globals::Saturation(p.T);
      // Vapour points take column 1 of Saturation's density row, and every other point takes
      // column 0.
      const int side = p.kind == PhaseDiagram::PointKind::SaturatedVapour ? 1 : 0;
      ASSERT_EQ(p.P, s[0][0]) << p.T;
      ASSERT_EQ(p.density, s[1][side]) << p.T;
    }
    EXPECT_EQ(c.points.front().T, 630.0);
    // In the pressure-temperature plane both branches share one pressure, so the curve ends at the
    // critical point. In the density planes it ends back at 630 K on the vapour side.
    if (plane == Plane::PressureTemperature) {
      EXPECT_EQ(c.points.back().T, CriticalTemperature);
    } else {
      EXPECT_EQ(c.points.back().T, 630.0);
      EXPECT_EQ(c.points.back().kind, PhaseDiagram::PointKind::SaturatedVapour);
    }
  }
}

TEST(Coexistence, TheTopIsSampledDownToTheLastPlaceOfTheTemperature) {
  const PhaseDiagram::Curve c = PhaseDiagram::coexistence(Plane::TemperatureDensity, 630.0);
  // Neighbouring points close to the top: the density gap shrinks with the
  // temperature gap, so no straight segment cuts across the flat top.
  double largestGapNearTop = 0.0;
  double closest = 1e9;
  for (std::size_t i = 1; i < c.points.size(); ++i) {
    const auto& a = c.points[i - 1];
    const auto& b = c.points[i];
    closest = std::min(
        closest, CriticalTemperature - std::min(a.T, b.T) == 0.0 ? closest : CriticalTemperature - std::min(a.T, b.T));
    // Only neighbours on the same branch within 1e-6 K of the top are compared, so the jump across
    // the top is not counted.
    if (CriticalTemperature - std::max(a.T, b.T) < 1e-6 && a.kind == b.kind)
      largestGapNearTop = std::max(largestGapNearTop, std::fabs(a.density - b.density));
  }
  // Points within 1e-11 K of the top show the sampling reaches the last places of the temperature.
  EXPECT_LT(closest, 1e-11);
  EXPECT_LT(largestGapNearTop, 0.1);
}

TEST(Isotherm, TwoPhasePartIsFlatBetweenTheCoexistingDensities) {
  // The isotherm is drawn across the density span of 630 K, which is wider than the two-phase part
  // at 640 K, so both one-phase and two-phase points occur.
  const auto [low, high] = PhaseDiagram::densitySpan(630.0);
  const PhaseDiagram::Curve c = PhaseDiagram::isotherm(640.0, low, high);
  const Globals::CoexistenceTable s = Globals::Saturation(640.0);
  int twoPhase = 0;
  for (const PhaseDiagram::Point& p : c.points) {
    // Every point's pressure is the equation's value at its density, to the bit.
    EXPECT_EQ(p.P, Globals::Levelt_Sengers(0, 640.0, MolarFactor / p.density)[0]);
    if (p.kind == PhaseDiagram::PointKind::TwoPhase) {
      ++twoPhase;
      EXPECT_NEAR(p.P, s[0][0], 1e-9 * s[0][0]);
    }
  }
  EXPECT_GT(twoPhase, 10);
}

TEST(Build, TableIsochoreIsTheRowsAndItsCrossingLiesInsideThem) {
  // The table's isochore is 45 cm3/mol. Each row holds T and then the first three entries of
  // selector 0 at that temperature.
  PhaseDiagram::Table table{45.0, {}};
  for (double T = 640.0; T <= 660.0; T += 1.0) {
    const Globals::PropertyArray a = Globals::Levelt_Sengers(0, T, 45.0);
    table.rows.push_back({T, a[0], a[1], a[2]});
  }
  PhaseDiagram::Request request;
  request.plane = Plane::PressureTemperature;
  request.isochores = {60.0};
  request.table = table;
  const std::vector<PhaseDiagram::Curve> curves = PhaseDiagram::build(request);
  // build returns six curves. Index 2 is the requested isochore, 3 the table's rows, 4 the table
  // isochore's crossing and 5 the Cp maxima.
  ASSERT_EQ(curves.size(), 6u);
  EXPECT_EQ(curves[2].kind, PhaseDiagram::Kind::Isochore);
  EXPECT_EQ(curves[5].kind, PhaseDiagram::Kind::CpMaximum);
  const PhaseDiagram::Curve& rows = curves[3];
  ASSERT_EQ(rows.points.size(), table.rows.size());
  for (std::size_t i = 0; i < rows.points.size(); ++i) {
    EXPECT_EQ(rows.points[i].T, table.rows[i][0]);
    EXPECT_EQ(rows.points[i].P, table.rows[i][1]);
  }
  ASSERT_EQ(curves[4].points.size(), 1u);
  const PhaseDiagram::Point crossing = curves[4].points[0];
  EXPECT_GT(crossing.T, 640.0);
  EXPECT_LT(crossing.T, 647.067);
  // The crossing is searched only over the table's own temperature span of 640 to 660 K.
  EXPECT_EQ(crossing.T, IsochoreCrossing::find(45.0, 640.0, 660.0)->T);
}

// The pseudocritical line runs from the critical point up to 40 MPa along the
// maxima of Cp, hotter with the pressure, leaving the stated range (695 K)
// at about 36.4 MPa; the density planes do not draw it.
TEST(Build, PressureTemperaturePlaneDrawsTheMaximaOfCp) {
  // The line starts at the critical point, 647.067 K, and ends at 40 MPa near 705.36 K.
  const PhaseDiagram::Curve line = PhaseDiagram::cpMaximum();
  ASSERT_GT(line.points.size(), 20u);
  EXPECT_EQ(line.points.front().kind, PhaseDiagram::PointKind::Critical);
  EXPECT_EQ(line.points.front().T, 647.067);
  EXPECT_EQ(line.points.back().P, 40.0);
  EXPECT_NEAR(line.points.back().T, 705.36, 0.01);
  bool leaves = false;
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    const PhaseDiagram::Point& p = line.points[i];
    EXPECT_GT(p.T, line.points[i - 1].T) << i;
    EXPECT_GT(p.P, line.points[i - 1].P) << i;
    // Each point's temperature is exactly Pseudocritical::temperature at its pressure, and both
    // coordinates rise strictly.
    EXPECT_EQ(p.T, *Pseudocritical::temperature(p.P)) << i;
    // The step that crosses 695 K must straddle about 36.4 MPa, between 36.2 and 36.6.
    if (line.points[i - 1].T <= 695.0 && p.T > 695.0) {
      leaves = true;
      EXPECT_GT(p.P, 36.2);
      EXPECT_LT(line.points[i - 1].P, 36.6);
    }
  }
  EXPECT_TRUE(leaves);
  PhaseDiagram::Request request;
  request.plane = Plane::TemperatureDensity;
  // The density planes get no Cp-maximum curve.
  for (const PhaseDiagram::Curve& c : PhaseDiagram::build(request)) EXPECT_NE(c.kind, PhaseDiagram::Kind::CpMaximum);
}

}  // namespace

// The range is 643-695 K by 200-420 kg/m3 as the equation maps it: in the
// pressure planes its edges are the equation's pressures there, so 22 MPa at
// 695 K (about 90 kg/m3) lies below it, though inside 21-40 MPa.
TEST(Range, EdgesAreTheEquationsImageOfTheTemperatureDensityRectangle) {
  using PhaseDiagram::Plane;
  // Takes the density in kg/m3 and converts it to molar volume for the equation.
  const auto pressure = [](double T, double density) {
    return Globals::Levelt_Sengers(0, T, Globals::Constants::MolarFactor / density)[0];
  };
  // Lower and upper edges are paired point by point over 643 to 695 K. The lower edge is the 200
  // kg/m3 pressure and the upper edge the 420 kg/m3 pressure, so lower never exceeds upper.
  const PhaseDiagram::RangeArea pt = PhaseDiagram::range(Plane::PressureTemperature);
  ASSERT_GE(pt.lower.size(), 2u);
  ASSERT_EQ(pt.lower.size(), pt.upper.size());
  EXPECT_EQ(pt.lower.front().T, 643.0);
  EXPECT_EQ(pt.lower.back().T, 695.0);
  EXPECT_EQ(pt.lower.back().P, pressure(695.0, 200.0));
  EXPECT_EQ(pt.upper.back().P, pressure(695.0, 420.0));
  // At 695 K the lower edge lies above 22 MPa, so 22 MPa there is outside the range.
  EXPECT_GT(pt.lower.back().P, 22.0);
  for (std::size_t i = 0; i < pt.lower.size(); ++i) EXPECT_LE(pt.lower[i].P, pt.upper[i].P) << i;

  // In the pressure-density plane the lower edge starts at 643 K and 200 kg/m3, and the upper edge
  // starts at 695 K and 200 kg/m3.
  const PhaseDiagram::RangeArea pd = PhaseDiagram::range(Plane::PressureDensity);
  EXPECT_DOUBLE_EQ(pd.lower.front().density, 200.0);
  EXPECT_DOUBLE_EQ(pd.upper.back().density, 420.0);
  EXPECT_EQ(pd.lower.front().P, pressure(643.0, 200.0));
  EXPECT_EQ(pd.upper.front().P, pressure(695.0, 200.0));

  // In the temperature-density plane both edges are flat, one at 643 K and the other at 695 K.
  const PhaseDiagram::RangeArea td = PhaseDiagram::range(Plane::TemperatureDensity);
  for (const PhaseDiagram::Point& p : td.lower) EXPECT_EQ(p.T, 643.0);
  for (const PhaseDiagram::Point& p : td.upper) EXPECT_EQ(p.T, 695.0);
}
