// The evaluator and searches against the frozen copy of the equation of state
// as it was first written (LegacyEquationOfState). Where the old iteration
// converged by its own test the results stay close to it: inside 643-695 K x
// 200-420 kg/m3 P, mu, U, A, H, S within 5e-9 relative, r within 5e-7
// relative and theta within 1e-7; outside within 1e-6 and 1e-5. That is how
// far the old answers lie from the solution: its loop tests the density
// equation only, and its temperature variable lags one pass behind, leaving
// residuals of up to 1.6e-9 in the temperature equation (2.3e-9 in P at
// 663.75 K and 56 cm3/mol; 2.4e-7 in r and 5.6e-8 in theta at 647.0687 K and
// 54.61 cm3/mol, next to the critical point, where r and theta are
// ill-conditioned); below 643 K near the coexistence curve its answers lie up
// to 5e-7 from the solution (639 K, 36 cm3/mol). These bounds hold on the
// states below; at rare states the old loop ended its test with a larger lag
// (1.2e-6 in P at 675.35376 K and 56.3745 cm3/mol), which no exact solution
// can stay within. Where it
// did not (it stopped at its first residual test, at its cap, or failed) the
// evaluator gives the solution of the model's equations. The two-phase
// classification, the coexisting densities and every two-phase state are the
// same to the bit, and the public RTheta is unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/eos/Constants.h"
#include "core/eos/Derivatives.h"
#include "core/eos/Globals.h"
#include "core/properties/Thermodynamics.h"
#include "tests/core/ExactSolution.h"
#include "tests/core/LegacyEquationOfState.h"

namespace {

bool isTwoPhase(double theta) { return theta == 1.0 || theta == -1.0; }

bool inRange(double T, double V) {
  const double density = Globals::Constants::MolarFactor / V;
  return T >= 643.0 && T <= 695.0 && density >= 200.0 && density <= 420.0;
}

bool close(double now, double before, double tolerance) {
  if (now == before) return true;  // also both infinite
  return std::fabs(now - before) <= tolerance * std::fabs(before);
}

// Compares one evaluation; returns false (with a message) on the first difference.
::testing::AssertionResult sameEvaluation(std::int64_t selector, double T, double V) {
  const legacy::Evaluation before = legacy::Levelt_Sengers(selector, T, V);
  const Globals::PropertyArray now = Globals::Levelt_Sengers(selector, T, V);
  const auto fail = [&](const char* what) {
    return ::testing::AssertionFailure() << what << " at selector " << selector << ", T " << T << ", V " << V
                                         << ": now " << now[0] << ' ' << now[1] << ' ' << now[2] << ", before "
                                         << before.values[0] << ' ' << before.values[1] << ' ' << before.values[2];
  };
  // The classification is the old one; a one-phase state is never given theta
  // exactly +-1 (the old iteration, failing far outside the range, could end
  // on theta = 1 above the critical temperature, as at 674.9 K and 15.1 cm3/mol).
  if (isTwoPhase(now[2]) != before.twoPhase) return fail("two-phase classification");
  if (std::memcmp(&now[3], &before.values[3], 2 * sizeof(double)) != 0) return fail("coexisting densities");
  if (before.twoPhase) {
    if (std::memcmp(now.data(), before.values.data(), sizeof now) != 0) return fail("two-phase state");
    return ::testing::AssertionSuccess();
  }
  // Where the loop as written needs more than 20 passes (only far outside the
  // range, below about 25 cm3/mol) its end depends on the last bit of every
  // power; the solution there is checked below like any other.
  if (before.converged && before.passes <= 20) {
    const bool in = inRange(T, V);
    if (!close(now[0], before.values[0], in ? 5e-9 : 1e-6)) return fail("value");
    if (!close(now[1], before.values[1], in ? 5e-7 : 1e-5)) return fail("r");
    if (!(std::fabs(now[2] - before.values[2]) <= (in ? 1e-7 : 1e-5))) return fail("theta");
  }
  // Every one-phase state is the solution of the model's equations.
  const std::array<long double, 2> f = exact::residuals(T, V, now[1], now[2]);
  if (!(std::fabs(f[0]) <= 1e-12L && std::fabs(f[1]) <= 1e-12L)) return fail("residual");
  return ::testing::AssertionSuccess();
}

TEST(Sameness, EvaluatorOverADenseGrid) {
  // 630 to 700 K x 30 to 110 cm3/mol: pressure on a fine grid, every selector on a coarser one.
  for (int i = 0; i <= 280; ++i) {
    for (int j = 0; j <= 160; ++j) ASSERT_TRUE(sameEvaluation(0, 630.0 + 0.25 * i, 30.0 + 0.5 * j));
  }
  for (int i = 0; i <= 70; ++i) {
    for (int j = 0; j <= 80; ++j) {
      for (std::int64_t selector = 1; selector <= 5; ++selector)
        ASSERT_TRUE(sameEvaluation(selector, 630.0 + 1.0 * i + 0.13, 30.0 + 1.0 * j + 0.37));
    }
  }
}

TEST(Sameness, EvaluatorAtRandomStates) {
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> temperature(560.0, 760.0);
  std::uniform_real_distribution<double> logVolume(std::log(15.0), std::log(400.0));
  std::uniform_int_distribution<std::int64_t> selector(0, 5);
  for (int k = 0; k < 20000; ++k) {
    ASSERT_TRUE(sameEvaluation(selector(random), temperature(random), std::exp(logVolume(random))));
  }
  // Close to the critical point, where the powers of r are smallest.
  std::uniform_real_distribution<double> nearTc(646.9, 647.3);
  std::uniform_real_distribution<double> nearVc(54.0, 57.6);
  for (int k = 0; k < 5000; ++k) ASSERT_TRUE(sameEvaluation(0, nearTc(random), nearVc(random)));
}

TEST(Sameness, EvaluatorAtEdgeInputs) {
  const double nan = std::nan("");
  const double inf = INFINITY;
  for (double T : {0.0, -10.0, 1.0, 300.0, 647.067, 647.0670000001, 2000.0, inf, -inf, nan}) {
    for (double V : {0.0, -30.0, 1e-3, 30.0, 55.81322147110397, 1e6, inf, -inf, nan}) {
      const legacy::Evaluation before = legacy::Levelt_Sengers(0, T, V);
      const Globals::PropertyArray now = Globals::Levelt_Sengers(0, T, V);
      for (std::size_t i = 0; i < 5; ++i) {
        if (std::isnan(before.values[i])) {
          EXPECT_TRUE(std::isnan(now[i])) << T << ' ' << V << ' ' << i;
        } else if (before.converged || i >= 3) {
          EXPECT_TRUE(close(now[i], before.values[i], 1e-6))
              << T << ' ' << V << ' ' << i << ": " << now[i] << " vs " << before.values[i];
        }
      }
    }
  }
}

// The public RTheta is the inversion as written, to the bit.
TEST(Sameness, PublicRThetaIsUnchanged) {
  for (double x : {-1.0, -0.3, -0.1, -1e-3, -1e-13, 0.0, 1e-13, 1e-6, 0.05, 0.1, 0.2, 0.3, 0.9}) {
    for (double t : {-0.1, -0.01, -1e-4, -1e-13, 0.0, 1e-13, 1e-4, 0.01, 0.1}) {
      for (double hint : {0.0, 1.00005, 2.0, -3.0}) {
        const legacy::RThetaSolution before = legacy::solveRTheta(hint, x, t);
        const double r = Globals::RTheta(0, 0.0, hint, x, t);
        const double theta = Globals::RTheta(1, 0.0, hint, x, t);
        EXPECT_EQ(std::memcmp(&r, &before.r, sizeof r), 0) << x << ' ' << t << ' ' << hint;
        EXPECT_EQ(std::memcmp(&theta, &before.theta, sizeof theta), 0) << x << ' ' << t << ' ' << hint;
      }
    }
  }
}

// Every root found before is found now, on the same branch; it moves only as
// far as the evaluator's pressure moved there: the pressure now at the old
// root differs from the one asked for by no more than the evaluator's change
// allows where the old iteration converged at that root (5e-9 relative in the
// range, 1e-6 outside), plus the old search's own residual. A root found now
// reproduces the pressure asked for by the acceptance rule.
void expectSameSearch(double now, double before, double P, double pressureNowAtBefore, bool beforeConverged,
                      bool beforeInRange, double residualNow, const char* what, double a, double b) {
  if (before != 0.0) {
    EXPECT_NE(now, 0.0) << what << ' ' << a << ' ' << b;
    EXPECT_NEAR(now, before, 1e-3 * std::fabs(before)) << what << ' ' << a << ' ' << b;
    if (beforeConverged) {
      EXPECT_NEAR(pressureNowAtBefore, P, (beforeInRange ? 5e-9 : 1e-6) * P + 1e-10 * P)
          << what << ' ' << a << ' ' << b;
    }
  }
  if (now != 0.0) {
    EXPECT_LE(std::fabs(residualNow), 1e-6 * std::fmax(std::fabs(P), 1.0)) << what << ' ' << a << ' ' << b;
  }
}

TEST(Sameness, VolumeOverTheRangeAndBelowIt) {
  for (double T = 630.0; T <= 695.0; T += 1.3) {
    for (double P = 19.0; P <= 40.0; P += 0.9) {
      const std::int64_t phase = Thermodynamics::phaseChoice(T, P);
      const double now = Globals::Volume(T, P, phase);
      const double before = legacy::Volume(T, P, phase).root;
      const double residual = now != 0.0 ? P - Globals::Levelt_Sengers(0, T, now)[0] : 0.0;
      const double atBefore = before != 0.0 ? Globals::Levelt_Sengers(0, T, before)[0] : 0.0;
      const bool converged = before != 0.0 && legacy::Levelt_Sengers(0, T, before).converged;
      expectSameSearch(now, before, P, atBefore, converged, inRange(T, before), residual, "Volume", T, P);
    }
  }
}

TEST(Sameness, TemperatureOverTheRange) {
  for (double V = 35.0; V <= 100.0; V += 2.3) {
    for (double P = 18.0; P <= 42.0; P += 0.7) {
      const double now = Globals::Temperature(P, V);
      const double before = legacy::Temperature(P, V).root;
      const double residual = now != 0.0 ? P - Globals::Levelt_Sengers(0, now, V)[0] : 0.0;
      const double atBefore = before != 0.0 ? Globals::Levelt_Sengers(0, before, V)[0] : 0.0;
      const bool converged = before != 0.0 && legacy::Levelt_Sengers(0, before, V).converged;
      expectSameSearch(now, before, P, atBefore, converged, inRange(before, V), residual, "Temperature", P, V);
    }
  }
}

}  // namespace
