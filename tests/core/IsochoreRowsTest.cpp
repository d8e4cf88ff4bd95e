// The isochore's range rule, its row count and the temperature of each row.
#include "core/properties/IsochoreRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/text/IsochoreExport.h"
#include "core/text/NumberText.h"

namespace {

using IsochoreRows::count;
using IsochoreRows::temperature;

// The temperatures forEachRow visits: the rows the window, the export file and
// the command line list.
std::vector<double> visited(double tmin, double tmax, double step) {
  std::vector<double> Ts;
  IsochoreExport::forEachRow(tmin, tmax, step, 55.0, [&](double T, const Globals::PropertyArray&) {
    Ts.push_back(T);
    return true;
  });
  return Ts;
}

TEST(IsochoreRows, WholeNumberStepsGiveTheRowsOfTheRepeatedSum) {
  const auto Ts = visited(643, 695, 1);
  ASSERT_EQ(Ts.size(), 53u);
  ASSERT_EQ(count(643, 695, 1), 53u);
  double sum = 643 - 1.0;
  for (double T : Ts) {
    sum = sum + 1.0;
    EXPECT_EQ(T, sum);
  }
  EXPECT_EQ(NumberText::format(Ts.front() - 273.15), "369.85");
  EXPECT_EQ(NumberText::format(Ts.back() - 273.15), "421.85");
}

// Adding 0.0001 again and again drifts: the last row of the sum was
// 421.84999998694695 ˚C and 695 K was never reached. Each row computed afresh
// lands on the maximum when the step divides the range.
TEST(IsochoreRows, RowsDoNotDriftAndTheLastLandsOnTheMaximum) {
  const std::uint64_t n = count(643, 695, 0.0001);
  EXPECT_EQ(n, 520001u);
  EXPECT_EQ(temperature(643, 0.0001, n - 1), 695.0);
  EXPECT_EQ(NumberText::format(temperature(643, 0.0001, n - 1) - 273.15), "421.85");
  EXPECT_EQ(temperature(643, 0.0001, 10000), 644.0);
  // A step far larger than tmin: the sum (643 - 1e290) + 1e290 gave 0 K.
  EXPECT_EQ(temperature(643, 1e290, 0), 643.0);
  const std::uint64_t huge = count(643, 1e300, 1e290);
  EXPECT_LE(temperature(643, 1e290, huge - 1), 1e300);
  EXPECT_GT(temperature(643, 1e290, huge), 1e300);
}

struct CountCase {
  const char* name;
  double tmin, tmax, step;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class RowCount : public ::testing::TestWithParam<CountCase> {};

// The count is settled on the rows themselves: exactly the i with
// tmin + i * step <= tmax, each row above the one before.
TEST_P(RowCount, IsEveryRowUpToTheMaximum) {
  const CountCase& c = GetParam();
  const std::uint64_t n = count(c.tmin, c.tmax, c.step);
  ASSERT_GE(n, 1u);
  EXPECT_LE(temperature(c.tmin, c.step, n - 1), c.tmax);
  EXPECT_GT(temperature(c.tmin, c.step, n), c.tmax);
  if (n < 2'000'000) {
    const auto Ts = visited(c.tmin, c.tmax, c.step);
    ASSERT_EQ(Ts.size(), n);
    for (std::size_t i = 1; i < Ts.size(); ++i) ASSERT_GT(Ts[i], Ts[i - 1]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RowCount,
    ::testing::Values(CountCase{"Tenths", 643, 644, 0.1}, CountCase{"Thirds", 0, 1, 1.0 / 3},
                      CountCase{"StepLargerThanRange", 643, 644, 5}, CountCase{"FromZero", 0, 10, 1},
                      CountCase{"NearTheSmallestStep", 1e6, 1e6 + 1e-3, 2.5e-10}, CountCase{"Tiny", 643, 695, 1e-5},
                      CountCase{"SevenHundredths", 643.01, 695.02, 0.07}, CountCase{"Enormous", 0, 1e300, 1e285}),
    [](const auto& info) { return std::string(info.param.name); });

struct RangeCase {
  const char* name;
  double tmin, tmax, step;
  bool minimum, maximum, stepOk;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeRule : public ::testing::TestWithParam<RangeCase> {};

// One rule for the window and the command line: tmin >= 0, tmin < tmax, a
// step that is positive and advances T. A refused range has no rows.
TEST_P(RangeRule, ChecksEachBoundAndTheStep) {
  const RangeCase& c = GetParam();
  const IsochoreRows::RangeCheck check = IsochoreRows::check(c.tmin, c.tmax, c.step);
  EXPECT_EQ(check.minimum, c.minimum);
  EXPECT_EQ(check.maximum, c.maximum);
  EXPECT_EQ(check.step, c.stepOk);
  EXPECT_EQ(check.accepted(), c.minimum && c.maximum && c.stepOk);
  if (!check.accepted()) {
    EXPECT_EQ(count(c.tmin, c.tmax, c.step), 0u);
    EXPECT_TRUE(visited(c.tmin, c.tmax, c.step).empty());
  }
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Ranges, RangeRule,
                         ::testing::Values(RangeCase{"Accepted", 643, 695, 1, true, true, true},
                                           RangeCase{"ZeroKelvinMinimum", 0, 10, 1, true, true, true},
                                           RangeCase{"SmallStep", 643, 644, 1e-9, true, true, true},
                                           RangeCase{"NegativeMinimum", -1, 10, 1, false, true, true},
                                           RangeCase{"MinimumEqualsMaximum", 643, 643, 1, true, false, true},
                                           RangeCase{"MinimumAboveMaximum", 695, 643, 1, true, false, true},
                                           RangeCase{"InfiniteMaximum", 643, HUGE_VAL, 1, true, false, true},
                                           RangeCase{"ZeroStep", 643, 695, 0, true, true, false},
                                           RangeCase{"NegativeStep", 643, 695, -1, true, true, false},
                                           RangeCase{"TooSmallToChangeT", 643, 695, 1e-14, true, true, false},
                                           RangeCase{"TooSmallAtTheTop", 0, 1e17, 1, true, true, false},
                                           RangeCase{"InfiniteStep", 643, 695, HUGE_VAL, true, true, false},
                                           RangeCase{"NotANumberEverywhere", NaN, NaN, NaN, false, false, false},
                                           RangeCase{"AllZero", 0, 0, 0, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IsochoreRows, CountsRangesBeyondTheLimit) {
  EXPECT_GT(count(643, 695, 1e-9), IsochoreRows::DefaultRowLimit);
  EXPECT_EQ(count(643, 695, 5.2e-6), 10'000'001u);
}

}  // namespace
