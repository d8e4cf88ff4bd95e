// Properties along isobars: one line through the Cp maximum above the
// critical pressure, a liquid and a vapour branch meeting the coexistence
// curve below it.
#include "core/properties/IsobarProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/eos/Constants.h"
#include "core/properties/InputPair.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/Transport.h"

namespace {

using IsobarProperties::Property;

TEST(IsobarProperties, AboveTheCriticalPressureOneLineThroughTheCpMaximum) {
  const IsobarProperties::Isobar cp = IsobarProperties::along(25.0, Property::Cp, 630.0);
  ASSERT_EQ(cp.branches.size(), 1u);
  EXPECT_FALSE(cp.saturationTemperature.has_value());
  ASSERT_TRUE(cp.atCpMaximum.has_value());
  EXPECT_NEAR(cp.atCpMaximum->T, *Pseudocritical::temperature(25.0), 1e-9);
  const auto& line = cp.branches.front();
  ASSERT_GT(line.size(), 200u);
  EXPECT_TRUE(std::is_sorted(line.begin(), line.end(), [](auto& a, auto& b) { return a.T < b.T; }));
  for (const auto& s : line) EXPECT_LE(s.value, cp.atCpMaximum->value * (1 + 1e-12)) << s.T;
  // Each sample is the state of the isobar at its temperature.
  const auto& mid = line[line.size() / 2];
  const InputPair::Result r =
      InputPair::solve({InputPair::Quantity::Pressure, 25.0}, {InputPair::Quantity::Temperature, mid.T});
  ASSERT_EQ(r.status, InputPair::Status::Ok);
  EXPECT_EQ(mid.value, r.state.Cp / Globals::Constants::MolarMass);
  // The speed of sound dips where Cp peaks.
  const IsobarProperties::Isobar w = IsobarProperties::along(25.0, Property::SpeedOfSound, 630.0);
  const auto slowest = std::min_element(w.branches.front().begin(), w.branches.front().end(),
                                        [](auto& a, auto& b) { return a.value < b.value; });
  EXPECT_NEAR(slowest->T, cp.atCpMaximum->T, 3.0);
  EXPECT_GT(slowest->value, 0.0);
}

TEST(IsobarProperties, BelowItTheBranchesEndAtTheSaturationTemperature) {
  for (Property property : {Property::Cp, Property::Compressibility}) {
    const IsobarProperties::Isobar isobar = IsobarProperties::along(20.0, property, 630.0);
    ASSERT_TRUE(isobar.saturationTemperature.has_value());
    EXPECT_EQ(*isobar.saturationTemperature, *SaturationTemperature::at(20.0));
    EXPECT_FALSE(isobar.atCpMaximum.has_value());
    ASSERT_EQ(isobar.branches.size(), 2u);
    const auto& liquid = isobar.branches[0];
    const auto& vapour = isobar.branches[1];
    ASSERT_GT(liquid.size(), 20u);
    ASSERT_GT(vapour.size(), 20u);
    const double Ts = *isobar.saturationTemperature;
    EXPECT_LT(liquid.back().T, Ts);
    EXPECT_GT(liquid.back().T, Ts - 1e-5);
    EXPECT_GT(vapour.front().T, Ts);
    EXPECT_LT(vapour.front().T, Ts + 1e-5);
    // Finite up to the curve, and rising toward it on both sides.
    EXPECT_TRUE(std::isfinite(liquid.back().value));
    EXPECT_GT(liquid.back().value, liquid.front().value);
    EXPECT_GT(vapour.front().value, vapour.back().value);
  }
}

// The transport properties along an isobar are Transport's of each state.
TEST(IsobarProperties, TransportPropertiesAreTransportsOfEachState) {
  for (Property property : {Property::ThermalConductivity, Property::Viscosity, Property::Prandtl}) {
    const IsobarProperties::Isobar isobar = IsobarProperties::along(25.0, property, 630.0);
    ASSERT_EQ(isobar.branches.size(), 1u);
    const auto& line = isobar.branches.front();
    ASSERT_GT(line.size(), 200u);
    for (std::size_t i = 0; i < line.size(); i += 37) {
      const InputPair::Result r =
          InputPair::solve({InputPair::Quantity::Pressure, 25.0}, {InputPair::Quantity::Temperature, line[i].T});
      ASSERT_EQ(r.status, InputPair::Status::Ok);
      const Transport::Properties t = Transport::of(r.state);
      const double expected = property == Property::ThermalConductivity ? t.thermalConductivity
                              : property == Property::Viscosity         ? t.viscosity
                                                                        : t.prandtl;
      EXPECT_EQ(line[i].value, expected) << line[i].T;
    }
  }
  // A two-phase mixture has no transport properties: the branches stop at the curve.
  const IsobarProperties::Isobar below = IsobarProperties::along(20.0, Property::Viscosity, 630.0);
  ASSERT_EQ(below.branches.size(), 2u);
  EXPECT_LT(below.branches[0].back().T, *below.saturationTemperature);
  EXPECT_GT(below.branches[1].front().T, *below.saturationTemperature);
}

}  // namespace
