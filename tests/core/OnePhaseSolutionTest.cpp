// The evaluator gives the solution of Schofield's linear model at every
// one-phase state: checked against an exact solve written apart from it
// (tests/core/ExactSolution) where the iteration as first written failed
// (stopped at its cap with r = theta = 0, or diverged) or stopped early (at its
// first residual test), over a random sample, and by the smoothness of the
// pressure along isotherms through the critical isochore.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"
#include "tests/core/ExactSolution.h"

namespace {

using Globals::Constants::MolarFactor;

// The evaluator against the exact solve from a start 1e-3 away from its
// (r, theta): the same solution, and every function of state within 1e-10.
::testing::AssertionResult isTheSolution(double T, double V) {
  Globals::PropertyArray a[6];
  for (int selector = 0; selector < 6; ++selector) a[selector] = Globals::Levelt_Sengers(selector, T, V);
  const double r = a[0][1];
  const double theta = a[0][2];
  const auto where = [&] { return std::to_string(T) + " K, " + std::to_string(V) + " cm3/mol: "; };
  if (theta == 1.0 || theta == -1.0) return ::testing::AssertionFailure() << where() << "two-phase theta";
  const exact::Solution s = exact::solve(T, V, r * (1.0 + 1e-3), theta + 1e-3);
  if (!s.converged) return ::testing::AssertionFailure() << where() << "the exact solve did not converge";
  const std::array<long double, 2> f = exact::residuals(T, V, r, theta);
  if (!(std::fabs(f[0]) <= 1e-12L && std::fabs(f[1]) <= 1e-12L))
    return ::testing::AssertionFailure() << where() << "residuals " << static_cast<double>(f[0]) << ' '
                                         << static_cast<double>(f[1]);
  for (int selector = 0; selector < 6; ++selector) {
    const long double expected = s.properties[static_cast<std::size_t>(selector)];
    const double value = a[selector][0];
    if (!(std::fabs(value - expected) <= 1e-10L * std::fabs(expected)))
      return ::testing::AssertionFailure()
             << where() << "selector " << selector << ": " << value << " against " << static_cast<double>(expected);
    if (a[selector][1] != r || a[selector][2] != theta)
      return ::testing::AssertionFailure() << where() << "r, theta differ by selector";
  }
  return ::testing::AssertionSuccess();
}

struct Case {
  double T;
  double V;
  double P;  // MPa, the solution's pressure to the digits given (0: not checked)
};

class OnePhaseSolution : public ::testing::TestWithParam<Case> {};

TEST_P(OnePhaseSolution, IsTheExactSolution) {
  const Case c = GetParam();
  EXPECT_TRUE(isTheSolution(c.T, c.V));
  if (c.P != 0.0) {
    EXPECT_NEAR(Globals::Levelt_Sengers(0, c.T, c.V)[0], c.P, 5e-5);
  }
}

// Where the iteration as first written failed: at its cap with r = theta = 0
// (8.8 % low at 692.296 K), or diverging (P up to 1e217 MPa).
INSTANTIATE_TEST_SUITE_P(WhereTheIterationFailed, OnePhaseSolution,
                         ::testing::Values(Case{692.296, 55.8, 34.6702}, Case{677.75, 60.86243243243243, 29.9165},
                                           Case{693.77, 55.79213378755033, 0.0}, Case{692.29468367, 55.8, 0.0},
                                           Case{689.7234, 55.81322147110397, 0.0},
                                           Case{639.6746889233857, 110.78362244271801, 0.0},
                                           Case{674.4378279308459, 33.58665371317361, 0.0},
                                           Case{633.0324564480284, 149.4371701202705, 0.0},
                                           Case{700.565, 64.858214, 0.0}));

// Where it stopped at its first residual test, short of the solution.
INSTANTIATE_TEST_SUITE_P(WhereTheIterationStoppedEarly, OnePhaseSolution,
                         ::testing::Values(Case{649.5, 56.0, 0.0}, Case{685.5, 57.201, 0.0},
                                           Case{674.6, MolarFactor / 299.7, 0.0},
                                           Case{695.6, MolarFactor / 322.9, 0.0}));

// 692.286 to 692.306 K at 55.8 cm3/mol every 5e-5 K, where the iteration as
// written was off by more than 0.1 % at 9.4 % of the states.
TEST(OnePhaseSolution, AcrossTheWindowAround692K) {
  for (int i = 0; i <= 400; ++i) ASSERT_TRUE(isTheSolution(692.286 + 5e-5 * i, 55.8));
}

TEST(OnePhaseSolution, AtRandomStatesOfTheCriticalRegion) {
  std::mt19937_64 random(18);
  std::uniform_real_distribution<double> temperature(630.0, 710.0);
  std::uniform_real_distribution<double> density(120.0, 560.0);
  int onePhase = 0;
  for (int k = 0; k < 20000; ++k) {
    const double T = temperature(random);
    const double V = MolarFactor / density(random);
    if (Globals::state(T, V).phase == Globals::Phase::TwoPhase) continue;
    ++onePhase;
    const Globals::ThermodynamicState st = Globals::state(T, V);
    ASSERT_TRUE(st.derivativesExact && std::isfinite(st.P) && std::isfinite(st.S)) << T << " K, " << V << " cm3/mol";
    const std::array<long double, 2> f = exact::residuals(T, V, st.r, st.theta);
    ASSERT_LE(std::fabs(f[0]), 1e-12L) << T << " K, " << V << " cm3/mol";
    ASSERT_LE(std::fabs(f[1]), 1e-12L) << T << " K, " << V << " cm3/mol";
  }
  EXPECT_GT(onePhase, 15000);
  // A sample of them against the exact solve, every function of state.
  std::mt19937_64 again(180);
  for (int k = 0; k < 500; ++k) {
    const double T = temperature(again);
    const double V = MolarFactor / density(again);
    if (Globals::state(T, V).phase == Globals::Phase::OnePhase) {
      ASSERT_TRUE(isTheSolution(T, V));
    }
  }
}

// Along ten isotherms of 647.5-695 K the pressure at 0.001 kg/m3 steps over
// 290-330 kg/m3 rises strictly with density, and it is the integral of the
// state's exact (dP/drho)_T from 190 kg/m3 to 1e-10 of P: the pressure and its
// derivative belong to one smooth function. The integral runs by Simpson's
// rule on the 0.001 kg/m3 steps (from 190 kg/m3 on 0.01 kg/m3 steps up to
// 290), whose error is far below that bound.
TEST(OnePhaseSolution, PressureIsSmoothAcrossTheCriticalIsochore) {
  const auto pressure = [](double T, double rho) { return Globals::Levelt_Sengers(0, T, MolarFactor / rho)[0]; };
  const auto slope = [](double T, double rho) { return Globals::state(T, MolarFactor / rho).dP_drho_T; };
  for (int i = 0; i < 10; ++i) {
    const double T = 647.5 + i * (695.0 - 647.5) / 9.0;
    SCOPED_TRACE(::testing::Message() << T << " K");
    const double P0 = pressure(T, 190.0);
    // From 190 to 290 kg/m3 by Simpson's rule on 0.01 kg/m3 steps.
    double integral = 0.0;
    const auto simpson = [&](double from, double h, int pairs) {
      double sum = 0.0;
      for (int k = 0; k < pairs; ++k) {
        const double a = from + 2.0 * k * h;
        sum += (h / 3.0) * (slope(T, a) + 4.0 * slope(T, a + h) + slope(T, a + 2.0 * h));
      }
      return sum;
    };
    integral += simpson(190.0, 0.01, 5000);
    double previous = pressure(T, 290.0);
    ASSERT_NEAR(previous, P0 + integral, 1e-10 * previous);
    // On to 330 kg/m3 at 0.001 kg/m3: monotone at every step, the integral at every second.
    double slopeAtLast = slope(T, 290.0);
    for (int k = 1; k <= 40000; ++k) {
      const double rho = 290.0 + 0.001 * k;
      const double P = pressure(T, rho);
      ASSERT_GT(P, previous) << rho << " kg/m3";
      previous = P;
      if (k % 2 == 0) {
        const double middle = slope(T, rho - 0.001);
        const double end = slope(T, rho);
        integral += (0.001 / 3.0) * (slopeAtLast + 4.0 * middle + end);
        slopeAtLast = end;
        ASSERT_NEAR(P, P0 + integral, 1e-10 * P) << rho << " kg/m3";
      }
    }
  }
}

}  // namespace
