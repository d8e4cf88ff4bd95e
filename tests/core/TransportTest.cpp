// Transport and near-critical properties: the releases' own check values for
// the background terms and the dielectric constant, the divergence of the
// conductivity and the vanishing diffusivity along the critical isochore, the
// limits at the critical point, a mixture without transport properties, and
// the surface tension that vanishes at the equation's critical temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Reference.h"
#include "core/eos/State.h"
#include "core/properties/Transport.h"

namespace {

constexpr double Tc = 647.067;
constexpr double CriticalMolarVolume = 55.81322147110397;
constexpr double MolarFactor = 18015.28;

struct CheckValue {
  const char* name;
  double T;    // K
  double rho;  // kg/m3
  double (*property)(double T, double rho);
  const char* digits;  // as published
};

double viscosityWithoutEnhancement(double T, double rho) { return Transport::viscosity(T, rho, 0.0); }
double conductivityWithoutEnhancement(double T, double rho) {
  // xi = 0: the enhancement is 0 whatever Cp, Cp/Cv and the viscosity.
  return Transport::thermalConductivity(T, rho, 0.0, 1.0, 1.0, 1.0);
}

class ReleaseCheckValues : public testing::TestWithParam<CheckValue> {};

TEST_P(ReleaseCheckValues, ReproduceTheDigitsPublished) {
  const CheckValue& c = GetParam();
  const reference::Published expected = reference::published(c.digits);
  EXPECT_NEAR(c.property(c.T, c.rho), expected.value, expected.tolerance);
}

// The releases' verification tables: viscosity in uPa s and conductivity in
// mW/(m K) without their enhancement, the dielectric constant.
INSTANTIATE_TEST_SUITE_P(
    Published, ReleaseCheckValues,
    testing::Values(CheckValue{"viscosity_298K", 298.15, 998.0, viscosityWithoutEnhancement, "889.735100"},
                    CheckValue{"viscosity_873K", 873.15, 600.0, viscosityWithoutEnhancement, "77.4301952"},
                    CheckValue{"conductivity_298K", 298.15, 998.0, conductivityWithoutEnhancement, "607.712868"},
                    CheckValue{"conductivity_873K_dilute", 873.15, 0.0, conductivityWithoutEnhancement, "79.1034659"},
                    CheckValue{"dielectric_298K", 298.15, 999.242866, Transport::dielectricConstant, "78.5907250"},
                    CheckValue{"dielectric_873K", 873.15, 26.0569558, Transport::dielectricConstant, "1.12620970"}),
    [](const testing::TestParamInfo<CheckValue>& info) { return std::string(info.param.name); });

TEST(CriticalIsochore, ConductivityGrowsAndDiffusivityFallsTowardsTheCriticalPoint) {
  std::vector<Transport::Properties> along;
  for (int decade = 2; decade <= 7; ++decade) {
    const Transport::Properties p = Transport::of(Globals::state(Tc + std::pow(10.0, -decade), CriticalMolarVolume));
    ASSERT_TRUE(p.applicable && p.solved) << "1e-" << decade << " K above Tc";
    EXPECT_TRUE(std::isfinite(p.thermalConductivity) && std::isfinite(p.viscosity) && std::isfinite(p.prandtl));
    EXPECT_GT(p.thermalDiffusivity, 0.0);
    along.push_back(p);
  }
  for (std::size_t k = 1; k < along.size(); ++k) {
    EXPECT_GT(along[k].thermalConductivity, along[k - 1].thermalConductivity) << k;
    EXPECT_LT(along[k].thermalDiffusivity, along[k - 1].thermalDiffusivity) << k;
    EXPECT_GT(along[k].correlationLength, along[k - 1].correlationLength) << k;
    EXPECT_GT(along[k].viscosity, along[k - 1].viscosity) << k;
    EXPECT_GT(along[k].prandtl, along[k - 1].prandtl) << k;
  }
  // Without bound: over five decades the conductivity grows manyfold and the
  // diffusivity falls by orders of magnitude.
  EXPECT_GT(along.back().thermalConductivity, 10.0 * along.front().thermalConductivity);
  EXPECT_LT(along.back().thermalDiffusivity, 1e-2 * along.front().thermalDiffusivity);
}

TEST(CriticalPoint, EachPropertyTakesItsLimit) {
  const Transport::Properties p = Transport::of(Globals::state(Tc, CriticalMolarVolume));
  ASSERT_TRUE(p.applicable && p.solved);
  for (double diverging : {p.viscosity, p.thermalConductivity, p.kinematicViscosity, p.prandtl, p.correlationLength})
    EXPECT_EQ(diverging, HUGE_VAL);
  EXPECT_EQ(p.thermalDiffusivity, 0.0);
  EXPECT_NEAR(p.dielectricConstant, Transport::dielectricConstant(Tc, MolarFactor / CriticalMolarVolume), 0.0);
  EXPECT_GT(p.dielectricConstant, 1.0);
}

TEST(Mixture, HasNoTransportPropertiesButIsAState) {
  const Transport::Properties p = Transport::of(Globals::state(640.0, 55.0));
  EXPECT_TRUE(p.solved);
  EXPECT_FALSE(p.applicable);
}

TEST(NoState, IsNotSolved) {
  EXPECT_FALSE(Transport::of(Globals::state(-1.0, 55.0)).solved);
  EXPECT_FALSE(Transport::of(Globals::state(650.0, NAN)).solved);
}

TEST(OnePhase, FollowsFromViscosityConductivityAndCp) {
  const Globals::ThermodynamicState s = Globals::state(660.0, MolarFactor / 300.0);
  const Transport::Properties p = Transport::of(s);
  const double cp = s.Cp / 18.01528;  // kJ/(kg K)
  EXPECT_DOUBLE_EQ(p.kinematicViscosity, p.viscosity / 300.0);
  EXPECT_DOUBLE_EQ(p.thermalDiffusivity, p.thermalConductivity / (300.0 * cp));
  EXPECT_DOUBLE_EQ(p.prandtl, p.viscosity * cp / p.thermalConductivity);
  // The enhancement is a large part of the conductivity 13 K above Tc near
  // the critical density, and makes the viscosity a little larger.
  EXPECT_GT(p.thermalConductivity, 1.5 * Transport::thermalConductivity(660.0, 300.0, 0.0, 1.0, 1.0, 1.0));
  EXPECT_GT(p.viscosity, Transport::viscosity(660.0, 300.0, 0.0));
  EXPECT_LT(p.viscosity, 1.05 * Transport::viscosity(660.0, 300.0, 0.0));
}

TEST(SurfaceTension, VanishesAtTheEquationsCriticalTemperature) {
  EXPECT_EQ(Transport::surfaceTension(Tc), 0.0);
  EXPECT_EQ(Transport::surfaceTension(Tc + 1.0), 0.0);
  EXPECT_TRUE(std::isnan(Transport::surfaceTension(NAN)));
  const double tau = 1.0 - 640.0 / Tc;
  EXPECT_DOUBLE_EQ(Transport::surfaceTension(640.0), 235.8 * std::pow(tau, 1.256) * (1.0 - 0.625 * tau));
  EXPECT_GT(Transport::surfaceTension(Tc - 1e-6), 0.0);
  EXPECT_LT(Transport::surfaceTension(Tc - 1e-6), 1e-5);
}

}  // namespace
