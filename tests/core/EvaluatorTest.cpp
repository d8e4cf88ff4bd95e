// The scaled equation of state against its published reference values, its
// two-phase classification and its failure paths.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/eos/Globals.h"
#include "tests/core/Reference.h"

namespace {

using Globals::Levelt_Sengers;
using reference::matchesDigits;

// At (Tc, CriticalMolarVolume) the evaluator returns r = 0 and theta = 0 exactly (see
// CriticalPointIsExact), so both constants must agree with the evaluator's to the bit, not merely
// to the printed digits.
constexpr double Tc = 647.067;
constexpr double CriticalMolarVolume = 55.81322147110397;

// Expected values are kept as decimal strings for matchesDigits. bySelector[k] is the first
// element Levelt_Sengers returns for selector k, while r, theta and the two coexisting densities
// are elements 1 to 4 and are the same for every selector.
struct ReferenceState {
  const char* name;
  double T;
  double V;
  std::array<const char*, 6> bySelector;  // P, mu, U, A, H, S
  const char* r;
  const char* theta;
  const char* liquidDensity;
  const char* vapourDensity;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const ReferenceState& c, std::ostream* os) { *os << c.name; }

class EvaluatorReference : public ::testing::TestWithParam<ReferenceState> {};

TEST_P(EvaluatorReference, ReproducesPublishedDigits) {
  const ReferenceState& s = GetParam();
  // Selectors 0 to 5 give P, mu, U, A, H and S. Elements 1 to 4 are checked inside the loop, so
  // the test also requires that r, theta and the densities do not change with the selector.
  for (std::int64_t selector = 0; selector < 6; ++selector) {
    const auto a = Levelt_Sengers(selector, s.T, s.V);
    EXPECT_TRUE(matchesDigits(a[0], s.bySelector[static_cast<std::size_t>(selector)])) << "selector " << selector;
    EXPECT_TRUE(matchesDigits(a[1], s.r));
    EXPECT_TRUE(matchesDigits(a[2], s.theta));
    EXPECT_TRUE(matchesDigits(a[3], s.liquidDensity));
    EXPECT_TRUE(matchesDigits(a[4], s.vapourDensity));
  }
}

// The cases cover states above the critical temperature, a state below it in one phase, two
// two-phase states with theta = 1, and the critical point. The coexisting densities are "0" above
// Tc and at the critical point.
INSTANTIATE_TEST_SUITE_P(
    Published, EvaluatorReference,
    ::testing::Values(
        ReferenceState{"OnePhase650K55",
                       650,
                       55,
                       {"22.8426236", "-14010.2560", "36466.8554", "-15266.6003", "37723.1997", "79.5899318"},
                       "0.00453760855",
                       "0.0712167803",
                       "0",
                       "0"},
        ReferenceState{"TwoPhase646KCriticalVolume",
                       646,
                       CriticalMolarVolume,
                       {"21.7638530", "-13752.5483", "36036.1461", "-14967.2590", "37250.8568", "78.9526395"},
                       "0.00439633427",
                       "1",
                       "404.639613",
                       "243.116822"},
        ReferenceState{"OnePhase640K30",
                       640,
                       30,
                       {"31.5826671", "-13002.1509", "29942.0081", "-13949.6309", "30889.4881", "68.5806859"},
                       "0.181268784",
                       "0.890293974",
                       "481.468124",
                       "175.620937"},
        ReferenceState{"OnePhase660K90",
                       660,
                       90,
                       {"24.0850430", "-14771.2577", "41478.4773", "-16938.9115", "43646.1311", "88.5111952"},
                       "0.0519650763",
                       "-0.656830426",
                       "0",
                       "0"},
        ReferenceState{"TwoPhase645K80",
                       645,
                       80,
                       {"21.5037916", "-13688.2736", "39335.2611", "-15408.5769", "41055.5644", "84.8741675"},
                       "0.00852981411",
                       "1",
                       "425.437986",
                       "224.038232"},
        ReferenceState{"CriticalPoint",
                       Tc,
                       CriticalMolarVolume,
                       {"22.046", "-13821.2457", "36297.5349", "-15051.7040", "37527.9932", "79.3569118"},
                       "0",
                       "0",
                       "0",
                       "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact equality: at the critical point the pressure is the bare 22.046, and r, theta and both
// densities are exactly zero.
TEST(Evaluator, CriticalPointIsExact) {
  const auto a = Levelt_Sengers(0, Tc, CriticalMolarVolume);
  EXPECT_EQ(a[0], 22.046);
  EXPECT_EQ(a[1], 0.0);
  EXPECT_EQ(a[2], 0.0);
  EXPECT_EQ(a[3], 0.0);
  EXPECT_EQ(a[4], 0.0);
}

// Inside the two-phase band theta is exactly 1, r is the coexistence value,
// and pressure and chemical potential are the saturation values for every V.
TEST(Evaluator, TwoPhaseBandIsExactAndIndependentOfVolume) {
  const double T = 646.0;
  // With theta = 1 the coexistence r is the reduced temperature divided by this constant. At 646 K
  // that is (-1.067 / 646) / -0.3757 ≈ 0.0043963, the published r of TwoPhase646KCriticalVolume.
  // The EXPECT_EQ below requires this expression to give the evaluator's r bit for bit.
  const double rc = ((T - Tc) / T) / -0.3756999999999999;
  const auto atCritical = Levelt_Sengers(0, T, CriticalMolarVolume);
  const auto muAtCritical = Levelt_Sengers(1, T, CriticalMolarVolume);
  // Saturation(T)[0][0] is the saturation pressure and [1][0], [1][1] are the liquid and vapour
  // densities compared with elements 3 and 4.
  const auto saturation = Globals::Saturation(T);
  for (double V : {50.0, 60.0, 70.0}) {
    const auto p = Levelt_Sengers(0, T, V);
    EXPECT_EQ(p[2], 1.0) << V;
    EXPECT_EQ(p[1], rc) << V;
    EXPECT_EQ(p[0], atCritical[0]) << V;
    EXPECT_EQ(Levelt_Sengers(1, T, V)[0], muAtCritical[0]) << V;
    EXPECT_TRUE(matchesDigits(p[0], "21.7638530"));
    // The coexisting densities are the coexistence curve's, to the bit.
    EXPECT_EQ(p[3], saturation[1][0]);
    EXPECT_EQ(p[4], saturation[1][1]);
    // Only the pressure is compared with a tolerance: the evaluator's pressure and Saturation's
    // agree to 1e-12 relative, not bit for bit.
    EXPECT_NEAR(p[0], saturation[0][0], 1e-12 * saturation[0][0]);
  }
}

// A density exactly equal to a coexisting density is one phase; the one-phase
// solution there meets the coexistence curve (theta within 1e-8 of -1, the
// saturation pressure).
TEST(Evaluator, DensityOnTheCoexistenceCurveIsOnePhase) {
  const double T = 640.0;
  // V = 40 lies inside the band at 640 K, between the liquid molar volume of about 37.4 and the
  // vapour molar volume of about 102.6, so element 4 is the coexisting vapour density.
  const double vapourDensity = Levelt_Sengers(0, T, 40.0)[4];
  // MolarFactor / density need not map back to the same density after rounding, so the search
  // below looks for a molar volume that does.
  double V = 18015.28 / vapourDensity;
  bool found = false;
  // Each round tries V and its two neighbouring doubles, then moves V up by one double. That
  // covers at most 16 rounds before the ASSERT gives up.
  for (int i = 0; i < 16 && !found; ++i) {
    for (double candidate : {V, std::nextafter(V, 0.0), std::nextafter(V, 1e9)}) {
      if (18015.28 / candidate == vapourDensity) {
        V = candidate;
        found = true;
        break;
      }
    }
    if (!found) V = std::nextafter(V, 1e9);
  }
  ASSERT_TRUE(found) << "no molar volume gives the vapour density exactly";
  const auto a = Levelt_Sengers(0, T, V);
  // Theta differs from 1, so the state is classed as one phase. It also differs from -1, yet lies
  // within 1e-8 of it, the vapour end of the coexistence curve.
  EXPECT_NE(a[2], 1.0);
  EXPECT_NE(a[2], -1.0);
  EXPECT_NEAR(a[2], -1.0, 1e-8);
  EXPECT_NEAR(a[0], Globals::Saturation(T)[0][0], 1e-8);
}

TEST(Evaluator, AboveTheCriticalTemperatureNoCoexistingDensities) {
  // Tc itself and a temperature just above it are included, so the test covers the boundary on
  // both sides.
  for (double T : {Tc, 647.0670000001, 660.0, 700.0, 1000.0}) {
    for (double V : {30.0, CriticalMolarVolume, 100.0}) {
      const auto a = Levelt_Sengers(0, T, V);
      EXPECT_EQ(a[3], 0.0) << T << ' ' << V;
      EXPECT_EQ(a[4], 0.0) << T << ' ' << V;
      EXPECT_NE(a[2], 1.0) << T << ' ' << V;
    }
  }
}

TEST(Evaluator, SelectorsOutsideTheTableGiveZeroAndTheSameState) {
  for (double T : {640.0, 646.0, 660.0}) {
    for (double V : {30.0, 55.0, 90.0}) {
      const auto reference = Levelt_Sengers(0, T, V);
      // The selectors include negative values, values just past the table and INT64_MIN. Only
      // element 0 changes, and it becomes 0; the state elements stay as they are for selector 0.
      for (std::int64_t selector : {-1LL, 6LL, 7LL, 1000LL, static_cast<long long>(INT64_MIN)}) {
        const auto a = Levelt_Sengers(selector, T, V);
        EXPECT_EQ(a[0], 0.0) << selector;
        for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(a[i], reference[i]) << selector << ' ' << i;
      }
    }
  }
}

TEST(Evaluator, ZeroTemperatureRunsThroughToNotANumber) {
  for (std::int64_t selector = 0; selector < 6; ++selector) {
    // At T = 0, r and theta come back exactly 0 while the property and both densities are NaN, for
    // every selector.
    const auto a = Levelt_Sengers(selector, 0.0, 50.0);
    EXPECT_TRUE(std::isnan(a[0])) << selector;
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(a[2], 0.0);
    EXPECT_TRUE(std::isnan(a[3]));
    EXPECT_TRUE(std::isnan(a[4]));
  }
}

// V = 0: infinite density, the linear model cannot be solved, and only the
// background survives in pressure and chemical potential.
TEST(Evaluator, ZeroVolumeLeavesTheBackground) {
  // With V = 0 only P and mu stay finite, matching the background digits. U, A, H and S are NaN.
  const auto p = Levelt_Sengers(0, 650.0, 0.0);
  EXPECT_TRUE(matchesDigits(p[0], "22.8184112"));
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  EXPECT_TRUE(matchesDigits(Levelt_Sengers(1, 650.0, 0.0)[0], "-14010.6985"));
  for (std::int64_t selector = 2; selector < 6; ++selector) {
    EXPECT_TRUE(std::isnan(Levelt_Sengers(selector, 650.0, 0.0)[0])) << selector;
  }
}

TEST(Evaluator, NotANumberInputEndsWithoutAnswer) {
  const double nan = std::nan("");
  // A NaN in T, in V or in both gives a NaN property rather than a hang or a number.
  EXPECT_TRUE(std::isnan(Levelt_Sengers(0, nan, 50.0)[0]));
  EXPECT_TRUE(std::isnan(Levelt_Sengers(2, 650.0, nan)[0]));
  EXPECT_TRUE(std::isnan(Levelt_Sengers(0, nan, nan)[0]));
}

std::vector<std::array<double, 2>> grid() {
  std::vector<std::array<double, 2>> states;
  // The step 0.5 is exact in binary, so the loops land on 700 and 110. That gives 141 temperatures
  // by 161 volumes, 22701 states.
  for (double T = 630.0; T <= 700.0; T += 0.5) {
    for (double V = 30.0; V <= 110.0; V += 0.5) states.push_back({T, V});
  }
  return states;
}

// The selector formulas share one state: A = mu - P V, H = U + P V and
// S = (U - A) / T hold over the whole grid, one-phase and two-phase.
TEST(Evaluator, ThermodynamicIdentitiesOverTheGrid) {
  for (const auto& [T, V] : grid()) {
    const double P = Levelt_Sengers(0, T, V)[0];
    const double mu = Levelt_Sengers(1, T, V)[0];
    const double U = Levelt_Sengers(2, T, V)[0];
    const double A = Levelt_Sengers(3, T, V)[0];
    const double H = Levelt_Sengers(4, T, V)[0];
    const double S = Levelt_Sengers(5, T, V)[0];
    // A and H are energies of the size of U, so their tolerance scales with |U|. S is checked on
    // its own scale.
    const double scale = 1e-10 * std::fabs(U);
    ASSERT_NEAR(A, mu - P * V, scale) << T << ' ' << V;
    ASSERT_NEAR(H, U + P * V, scale) << T << ' ' << V;
    ASSERT_NEAR(S, (U - A) / T, 1e-10 * std::fabs(S)) << T << ' ' << V;
  }
}

// Pure: the same inputs give the same bits, whatever came before and on any thread.
TEST(Evaluator, EvaluationsArePure) {
  const auto states = grid();
  // Each state uses selector i % 6, so all six formulas are exercised across the grid. Reverse
  // changes only the order of the calls; result i is still stored at index i, so the arrays
  // compare position by position.
  const auto evaluateAll = [&](bool reverse) {
    std::vector<Globals::PropertyArray> out(states.size());
    for (std::size_t k = 0; k < states.size(); ++k) {
      const std::size_t i = reverse ? states.size() - 1 - k : k;
      out[i] = Levelt_Sengers(static_cast<std::int64_t>(i % 6), states[i][0], states[i][1]);
    }
    return out;
  };
  const auto forward = evaluateAll(false);
  const auto backward = evaluateAll(true);
  std::vector<Globals::PropertyArray> fromThreads;
  // The reversed pass is repeated on a separate thread, so the results must not depend on the
  // thread either.
  std::thread worker([&] { fromThreads = evaluateAll(true); });
  worker.join();
  ASSERT_EQ(forward.size(), backward.size());
  // memcmp compares the stored bytes, so the runs must agree bit for bit, not just within a
  // tolerance.
  EXPECT_EQ(std::memcmp(forward.data(), backward.data(), forward.size() * sizeof(Globals::PropertyArray)), 0);
  EXPECT_EQ(std::memcmp(forward.data(), fromThreads.data(), forward.size() * sizeof(Globals::PropertyArray)), 0);
}

// The one-phase solution satisfies the density equation it iterates on: the
// pressure is continuous where the one-phase field meets the coexistence curve.
TEST(Evaluator, OnePhasePressureMeetsSaturationAtTheLiquidEdge) {
  for (double T : {630.0, 640.0, 646.0}) {
    const auto sat = Globals::Saturation(T);
    // Reducing sat[2][0] by one part in 1e12 puts the state just off the coexistence curve, on the
    // one-phase side the test name calls the liquid edge. Its pressure must still equal the
    // saturation pressure to 1e-7.
    const double P = Levelt_Sengers(0, T, sat[2][0] * (1.0 - 1e-12))[0];
    EXPECT_NEAR(P, sat[0][0], 1e-7 * sat[0][0]) << T;
  }
}

}  // namespace
