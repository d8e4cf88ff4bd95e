// The pseudocritical temperature: the maximum of the exact Cp along an isobar
// above the critical pressure, and the critical spacing that crowds an
// isobar's rows towards it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <variant>

#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/Table.h"

namespace {

double cp(double T, double P) { return Globals::state(T, Globals::Volume(T, P, 0)).Cp; }

class PseudocriticalTemperature : public testing::TestWithParam<double> {};

TEST_P(PseudocriticalTemperature, IsTheMaximumOfCpAlongTheIsobar) {
  const double P = GetParam();
  const std::optional<double> T = Pseudocritical::temperature(P);
  ASSERT_TRUE(T.has_value());
  EXPECT_GT(*T, 647.067);
  EXPECT_LT(*T, 710.0);
  const double peak = cp(*T, P);
  EXPECT_GT(peak, cp(*T - 0.01, P));
  EXPECT_GT(peak, cp(*T + 0.01, P));
  // The slope of Cp changes sign there: rising just below, falling just above.
  constexpr double h = 1e-4;
  EXPECT_GT(cp(*T - h, P) - cp(*T - 2 * h, P), 0.0);
  EXPECT_LT(cp(*T + 2 * h, P) - cp(*T + h, P), 0.0);
}

INSTANTIATE_TEST_SUITE_P(AboveTheCriticalPressure, PseudocriticalTemperature, testing::Values(23.0, 25.0, 30.0, 40.0));

TEST(PseudocriticalTemperature, RisesWithPressureAndExistsOnlyAboveTheCriticalPressure) {
  EXPECT_FALSE(Pseudocritical::temperature(22.0).has_value());
  EXPECT_FALSE(Pseudocritical::temperature(22.046).has_value());
  EXPECT_FALSE(Pseudocritical::temperature(NAN).has_value());
  const double at23 = *Pseudocritical::temperature(23.0);
  const double at30 = *Pseudocritical::temperature(30.0);
  const double at40 = *Pseudocritical::temperature(40.0);
  EXPECT_LT(at23, at30);
  EXPECT_LT(at30, at40);
  // The line leaves the stated range (695 K) below 40 MPa and lies near 705 K there.
  EXPECT_GT(at40, 695.0);
  EXPECT_NEAR(at40, 705.0, 5.0);
}

TEST(PseudocriticalTemperature, IsWhereCriticalSpacingCrowdsAnIsobarAboveTheCriticalPressure) {
  const double T = *Pseudocritical::temperature(25.0);
  PropertyTable::Request r;
  r.path = PropertyTable::Path::Isobar;
  r.fixed = 25.0;
  r.from = T - 5.0;
  r.to = T + 5.0;
  r.points = 5;
  r.spacing = PropertyTable::Spacing::Critical;
  const auto planned = PropertyTable::plan(r, 100);
  ASSERT_TRUE(std::holds_alternative<PropertyTable::Plan>(planned));
  const PropertyTable::Plan& p = std::get<PropertyTable::Plan>(planned);
  EXPECT_NEAR(PropertyTable::gridValue(p, 2), T, 1e-9 * T);
  // Rows crowd towards it: the step next to it is smaller than the outer one.
  EXPECT_LT(PropertyTable::gridValue(p, 2) - PropertyTable::gridValue(p, 1),
            PropertyTable::gridValue(p, 1) - PropertyTable::gridValue(p, 0));
}

}  // namespace
