// The coexistence curve: published values, the branch above the critical
// temperature, non-positive densities and the thermodynamic identities.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/eos/Globals.h"
#include "tests/core/Reference.h"

namespace {

using Globals::Saturation;
using reference::matchesDigits;

// One expected entry of the table that Saturation returns, given by row, column (0 for liquid, 1
// for vapour) and the digit string that matchesDigits compares the value against.
struct Cell {
  int row;
  int column;
  const char* digits;
};

// The name is used both as the test-name suffix and by PrintTo; only the listed cells are checked,
// so a case may list as few as one.
struct SaturationCase {
  const char* name;
  double T;
  std::vector<Cell> cells;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const SaturationCase& c, std::ostream* os) { *os << c.name; }

class SaturationReference : public ::testing::TestWithParam<SaturationCase> {};

// Apart from its listed cells, every case also needs rows 7 to 10 to be exactly zero in both
// columns.
TEST_P(SaturationReference, ReproducesPublishedDigits) {
  const SaturationCase& c = GetParam();
  const auto table = Saturation(c.T);
  for (const Cell& cell : c.cells) {
    EXPECT_TRUE(matchesDigits(table[cell.row][cell.column], cell.digits))
        << "(" << cell.row << "," << cell.column << ")";
  }
  for (int row = 7; row <= 10; ++row) {
    EXPECT_EQ(table[row][0], 0.0);
    EXPECT_EQ(table[row][1], 0.0);
  }
}

// The name generator returns the case name as given, so each name must stay a valid test
// identifier: letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Published, SaturationReference,
    ::testing::Values(SaturationCase{"Critical",
                                     647.067,
                                     {{0, 0, "22.046"},
                                      {0, 1, "-13821.25"},
                                      {1, 0, "322.778"},
                                      {1, 1, "322.778"},
                                      {2, 0, "55.81322147110397"},
                                      {2, 1, "55.81322147110397"},
                                      {3, 0, "36297.53"},
                                      {3, 1, "36297.53"},
                                      {4, 0, "-15051.70"},
                                      {4, 1, "-15051.70"},
                                      {5, 0, "37527.99"},
                                      {5, 1, "37527.99"},
                                      {6, 0, "79.35691"},
                                      {6, 1, "79.35691"}}},
                      SaturationCase{"At640K",
                                     640.0,
                                     {{0, 0, "20.25543"},
                                      {0, 1, "-13368.50"},
                                      {1, 0, "481.4681"},
                                      {1, 1, "175.6209"},
                                      {2, 0, "37.41739"},
                                      {2, 1, "102.5805"},
                                      {3, 0, "32421.94"},
                                      {3, 1, "41182.00"},
                                      {4, 0, "-14126.40"},
                                      {4, 1, "-15446.31"},
                                      {5, 0, "33179.84"},
                                      {5, 1, "43259.82"},
                                      {6, 0, "72.73178"},
                                      {6, 1, "88.48174"}}},
                      SaturationCase{"At643K", 643.0, {{0, 0, "20.99457"}, {1, 0, "452.8669"}, {1, 1, "199.7801"}}},
                      SaturationCase{"DividingPressureAt650K", 650.0, {{0, 0, "24.73958"}}},
                      SaturationCase{"NegativeVapourDensityAt560K", 560.0, {{1, 1, "-12.18"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// This needs exact equality, not a digit match: at 647.067 the pressure and both densities come
// out as exactly these constants, and rows 1 to 6 match bit for bit across the two columns.
TEST(Saturation, CriticalTemperatureGivesEqualColumns) {
  const auto table = Saturation(647.067);
  EXPECT_EQ(table[0][0], 22.046);
  EXPECT_EQ(table[1][0], 322.778);
  EXPECT_EQ(table[1][1], 322.778);
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(table[row][0], table[row][1]) << row;
}

// At 647.067 the critical branch is used, while 647.0670000001 already gives the dividing
// pressure. At 650 K, -2125.7/650 + 4.6637 ≈ 1.3934, and 10^1.3934 ≈ 24.74, which matches the
// DividingPressureAt650K case.
TEST(Saturation, AboveTheCriticalTemperatureOnlyTheDividingPressure) {
  for (double T : {647.0670000001, 650.0, 700.0}) {
    const auto table = Saturation(T);
    EXPECT_EQ(table[0][0], std::pow(10.0, -2125.7 / T + 4.6637)) << T;
    for (int row = 0; row <= 10; ++row) {
      for (int column = 0; column < 2; ++column) {
        if (row == 0 && column == 0) continue;
        EXPECT_EQ(table[row][column], 0.0) << T << " (" << row << "," << column << ")";
      }
    }
  }
  // The two branches do not join at the critical temperature.
  EXPECT_TRUE(matchesDigits(Saturation(647.0670000001)[0][0], "23.909"));
}

// Below about 569.13 K the vapour density is negative: its molar volume and
// energies are plain zeros (not -0, which would print as "-0"), the liquid is filled.
TEST(Saturation, NonPositiveVapourDensityEmptiesTheVapourColumn) {
  // At 560 K the vapour density is negative (about -12.18), which is the published
  // NegativeVapourDensityAt560K value.
  const auto table = Saturation(560.0);
  EXPECT_LT(table[1][1], 0.0);
  for (int row = 2; row <= 6; ++row) {
    EXPECT_EQ(table[row][1], 0.0) << row;
    EXPECT_FALSE(std::signbit(table[row][1])) << row;
    EXPECT_NE(table[row][0], 0.0) << row;
  }
  // These two temperatures bracket the sign change of the vapour density, which lies between 569.1
  // and 569.2 K.
  EXPECT_GT(Saturation(569.2)[1][1], 0.0);
  EXPECT_LT(Saturation(569.1)[1][1], 0.0);
}

// At T = 0 only the molar-volume row is zero and rows 0 to 6 are otherwise NaN. A NaN temperature
// gives the same shape as the branch above the critical temperature: only [0][0] is set, and here
// it is NaN.
TEST(Saturation, ZeroAndNotANumberTemperatures) {
  const auto zero = Saturation(0.0);
  for (int row = 0; row <= 6; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (row == 2) {
        EXPECT_EQ(zero[row][column], 0.0) << column;
      } else {
        EXPECT_TRUE(std::isnan(zero[row][column])) << "(" << row << "," << column << ")";
      }
    }
  }
  const auto nan = Saturation(std::nan(""));
  EXPECT_TRUE(std::isnan(nan[0][0]));
  for (int row = 0; row <= 10; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (row != 0 || column != 0) {
        EXPECT_EQ(nan[row][column], 0.0);
      }
    }
  }
}

// A = mu - Psat V, H = U + Psat V and S = (U - A) / T for both phases, from
// the vapour's first positive density up to the critical temperature.
TEST(Saturation, ThermodynamicIdentitiesAlongTheCurve) {
  // Adding 0.25 to these values is exact in double, so T runs over exact quarter-kelvins from 570
  // to 647.0; 647.067 itself is never reached.
  for (double T = 570.0; T <= 647.067; T += 0.25) {
    const auto c = Saturation(T);
    for (int column = 0; column < 2; ++column) {
      ASSERT_GT(c[1][column], 0.0) << T;
      const double V = c[2][column];
      const double U = c[3][column];
      const double A = c[4][column];
      // A relative bound on U is used because U is of order 10^4, so an absolute bound would be
      // too loose or too tight.
      const double tolerance = 1e-10 * std::fabs(U);
      // Molar volume is 18015.28 divided by density; at the critical point, 18015.28/322.778 =
      // 55.81322147110397, which is the published row-2 value.
      EXPECT_NEAR(V, 18015.28 / c[1][column], 1e-13 * V);
      // Row 0 holds the saturation pressure in column 0 and the chemical potential in column 1.
      EXPECT_NEAR(A, c[0][1] - c[0][0] * V, tolerance) << T << ' ' << column;
      EXPECT_NEAR(c[5][column], U + c[0][0] * V, tolerance) << T << ' ' << column;
      EXPECT_NEAR(c[6][column], (U - A) / T, 1e-10 * std::fabs(c[6][column])) << T << ' ' << column;
    }
    // The liquid is the denser phase and the saturation pressure is the
    // evaluator's two-phase pressure.
    EXPECT_GE(c[1][0], c[1][1]);
    // The volume passed is the critical molar volume, 18015.28/322.778, and only the first element
    // of the result is compared.
    EXPECT_NEAR(c[0][0], Globals::Levelt_Sengers(0, T, 18015.28 / 322.778)[0], 1e-12 * c[0][0]);
  }
}

}  // namespace
