// The inversion of the leading terms of Schofield's linear model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"
#include "tests/core/Reference.h"

namespace {

using Globals::RTheta;
using reference::matchesDigits;

struct RThetaCase {
  const char* name;
  double x;
  double t;
  double hint;
  const char* r;
  const char* theta;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const RThetaCase& c, std::ostream* os) { *os << c.name; }

class RThetaReference : public ::testing::TestWithParam<RThetaCase> {};

TEST_P(RThetaReference, BothSelectorsDescribeThePublishedSolution) {
  const RThetaCase& c = GetParam();
  const double r = RTheta(0, 0.0, c.hint, c.x, c.t);
  const double theta = RTheta(1, 0.0, c.hint, c.x, c.t);
  EXPECT_TRUE(matchesDigits(r, c.r));
  EXPECT_TRUE(matchesDigits(theta, c.theta));
  EXPECT_GE(r, 0.0);
  // The r argument is ignored: any value gives the same bits.
  EXPECT_EQ(RTheta(0, 123.0, c.hint, c.x, c.t), r);
  EXPECT_EQ(RTheta(1, -7.0, c.hint, c.x, c.t), theta);
}

INSTANTIATE_TEST_SUITE_P(Published, RThetaReference,
                         ::testing::Values(RThetaCase{"CriticalPoint", 0, 0, 0, "0", "0"},
                                           RThetaCase{"CriticalPointHintPositive", 0, 0, 2.0, "0", "1"},
                                           RThetaCase{"CriticalPointHintNegative", 0, 0, -3.0, "0", "-1"},
                                           RThetaCase{"CriticalPointHintBelowThreshold", 0, 0, 1.00005, "0", "0"},
                                           RThetaCase{"ZeroTargetBelowCritical", 0, -0.01, 0, "0.0266169816", "0"},
                                           RThetaCase{"TinyTargetBelowCritical", 1e-13, -0.01, 0, "0.0266169816", "1"},
                                           RThetaCase{"ZeroTargetAboveCritical", 0, 0.01, 0, "0.01", "1e-12"},
                                           RThetaCase{"CriticalIsotherm", 0.1, 0, 0, "0.000445289848", "0.852585871"},
                                           RThetaCase{"CriticalIsothermNegative", -0.1, 1e-13, 0, "0.000445289848",
                                                      "-0.852585871"},
                                           RThetaCase{"ClampedOntoCoexistence", 0.3, -0.01, 0, "0.0266169816", "1"},
                                           RThetaCase{"NotANumberPath", 0.1, -0.01, 0, "0", "0"},
                                           RThetaCase{"General", 0.2, 0.01, 0, "0.0162766108", "0.529442428"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the answer is a fixed value rather than a rounded one, it is exact.
TEST(RTheta, ExactAnswers) {
  EXPECT_EQ(RTheta(1, 0.0, 2.0, 0.0, 0.0), 1.0);
  EXPECT_EQ(RTheta(1, 0.0, -3.0, 0.0, 0.0), -1.0);
  EXPECT_EQ(RTheta(1, 0.0, 0.0, 0.3, -0.01), 1.0);  // clamped onto the coexistence curve
  EXPECT_EQ(RTheta(1, 0.0, 0.0, -0.3, -0.01), -1.0);
  EXPECT_EQ(RTheta(0, 0.0, 0.0, 0.1, -0.01), 0.0);  // no convergence: r = 0 and theta = 0
  EXPECT_EQ(RTheta(1, 0.0, 0.0, 0.1, -0.01), 0.0);
  EXPECT_EQ(RTheta(1, 0.0, 0.0, 0.0, 0.01), 1e-12);
  EXPECT_EQ(RTheta(0, 0.0, 0.0, 0.0, 0.01), 0.01);
}

TEST(RTheta, OtherSelectorsGiveZero) {
  for (std::int64_t selector : {2LL, 7LL, -1LL, 100LL}) {
    EXPECT_EQ(RTheta(selector, 0.0, 0.0, 0.2, 0.01), 0.0) << selector;
    EXPECT_EQ(RTheta(selector, 0.0, 2.0, 0.0, 0.0), 0.0) << selector;
  }
}

// The general case solves both model equations: x = k0 theta r^beta and
// t = r (1 - b^2 theta^2).
TEST(RTheta, GeneralSolutionSatisfiesTheModel) {
  for (double x : {-0.5, -0.05, 0.01, 0.2, 0.8}) {
    for (double t : {0.002, 0.01, 0.05}) {
      const double r = RTheta(0, 0.0, 0.0, x, t);
      const double theta = RTheta(1, 0.0, 0.0, x, t);
      ASSERT_GT(r, 0.0) << x << ' ' << t;
      EXPECT_NEAR(1.4403 * theta * std::pow(r, 0.325), x, 1e-10 * std::fabs(x)) << x << ' ' << t;
      EXPECT_NEAR(r * (1.0 - 1.3757 * theta * theta), t, 1e-10 * t) << x << ' ' << t;
    }
  }
}

// The warm solve below the critical isotherm decides the clamp onto the
// coexistence curve (and the not-a-number start) as the solve as written
// does, also where the start lies within rounding of the clamp: a chain of
// solves, as the evaluator makes them, sweeps |q| = x b / (|t|^beta k0)
// through the clamp's value from both sides. Clamped and failed solutions
// are those as written to the bit, the others agree to rounding.
TEST(RTheta, WarmSolveClampsOntoTheCoexistenceCurveAsWritten) {
  const double b = std::sqrt(1.3757);
  constexpr double ClampQ = 1.3555368877480105;
  for (double t : {-1e-4, -0.003, -0.02}) {
    for (double sign : {1.0, -1.0}) {
      Globals::Internal::LinearModelWarmStart warm;
      int clamped = 0;
      int solved = 0;
      for (double offset : {0.3,    0.05,   1e-3,  1e-6,  1e-9,  3e-10, 1e-12, 1e-15, 0.0,  -1e-15,
                            -1e-12, -3e-10, -1e-9, -1e-6, -1e-3, -0.05, -0.3,  -0.9,  1e-9, 0.2}) {
        const double q = ClampQ * (1.0 + offset);
        const double x = sign * q * std::pow(-t, 0.325) * 1.4403 / b;
        const Globals::Internal::RThetaSolution now = Globals::Internal::solveRThetaWarm(warm, 0.0, x, t);
        const Globals::Internal::RThetaSolution before = Globals::Internal::solveRTheta(0.0, x, t);
        if (before.theta == 1.0 || before.theta == -1.0 || before.r == 0.0) {
          ++clamped;
          EXPECT_EQ(std::memcmp(&now.r, &before.r, sizeof now.r), 0) << t << ' ' << offset;
          EXPECT_EQ(std::memcmp(&now.theta, &before.theta, sizeof now.theta), 0) << t << ' ' << offset;
        } else {
          ++solved;
          EXPECT_NEAR(now.r, before.r, 1e-12 * before.r) << t << ' ' << offset;
          EXPECT_NEAR(now.theta, before.theta, 1e-12 * std::fabs(before.theta)) << t << ' ' << offset;
        }
      }
      EXPECT_GT(clamped, 0);
      EXPECT_GT(solved, 0);
    }
  }
}

}  // namespace
