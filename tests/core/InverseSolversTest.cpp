// Temperature and molar volume from the damped secant search: check values,
// the pass budget, and what a failed search returns.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/Globals.h"
#include "core/Internal.h"

namespace {

constexpr double CriticalMolarVolume = 55.81322147110397;
constexpr double SaturationPressure640 = 20.25542903777279;

struct SolverCase {
  const char* name;
  double (*solve)();
  double expected;
};

// Test names show the case name rather than the bytes of the case.
void PrintTo(const SolverCase& c, std::ostream* os) { *os << c.name; }

class SolverCheckValue : public ::testing::TestWithParam<SolverCase> {};

// The check values agree with the root to about 1e-9 relative.
TEST_P(SolverCheckValue, FindsTheRoot) {
  const SolverCase& c = GetParam();
  EXPECT_NEAR(c.solve(), c.expected, 1e-9 * c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Published, SolverCheckValue,
    ::testing::Values(
        SolverCase{"TemperatureAtSaturation640",
                   [] { return Globals::Temperature(SaturationPressure640, CriticalMolarVolume); }, 640.0000000005},
        SolverCase{"Temperature25MPa", [] { return Globals::Temperature(25, CriticalMolarVolume); }, 657.9084487},
        SolverCase{"TemperatureCritical", [] { return Globals::Temperature(22.046, CriticalMolarVolume); },
                   647.0670000005},
        SolverCase{"Temperature21MPa90", [] { return Globals::Temperature(21, 90); }, 643.0216173},
        SolverCase{"Temperature30MPa42", [] { return Globals::Temperature(30, 42.8936); }, 668.2101000},
        SolverCase{"VolumeLiquid640", [] { return Globals::Volume(640, 25, 0); }, 32.33836425},
        SolverCase{"VolumeSaturatedLiquid640", [] { return Globals::Volume(640, SaturationPressure640, 0); },
                   37.41738879},
        SolverCase{"VolumeSaturatedVapour640", [] { return Globals::Volume(640, SaturationPressure640, 1); },
                   102.5804796},
        SolverCase{"Volume650", [] { return Globals::Volume(650, 30, 0); }, 32.84547253},
        SolverCase{"Volume673LiquidSide", [] { return Globals::Volume(673.15, 30, 0); }, 50.26911518},
        SolverCase{"Volume673VapourSide", [] { return Globals::Volume(673.15, 30, 1); }, 50.26911518}),
    [](const auto& info) { return std::string(info.param.name); });

// A residual that records every point it is asked about.
struct Recorder {
  std::vector<double> points;
  double (*f)(double);
  double operator()(double x) {
    points.push_back(x);
    return f(x);
  }
};

double temperatureResidualAtZeroPressure(double T) {
  return 0.0 - Globals::Levelt_Sengers(0, T, CriticalMolarVolume)[0];
}

// No temperature gives zero pressure: the search runs its 500 passes (502
// evaluations with the two start points) and returns exactly 0.
TEST(DampedSecant, ImpossibleSearchStopsAtItsCapWithZero) {
  Recorder recorder{{}, temperatureResidualAtZeroPressure};
  const auto outcome = Globals::Internal::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 500);
  EXPECT_EQ(recorder.points.size(), 502u);
  EXPECT_EQ(Globals::Temperature(0, CriticalMolarVolume), 0.0);
}

TEST(DampedSecant, NotANumberResidualNeverConverges) {
  Recorder recorder{{}, [](double) { return std::nan(""); }};
  const auto outcome = Globals::Internal::dampedSecant(recorder, 30.0, 29.9);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 500);
  EXPECT_EQ(recorder.points.size(), 502u);
  EXPECT_EQ(Globals::Volume(640, std::nan(""), 0), 0.0);
  EXPECT_EQ(Globals::Temperature(std::nan(""), CriticalMolarVolume), 0.0);
}

// A step beyond 1e300 ends the search at once with exactly 0.
TEST(DampedSecant, DivergedSearchReturnsZero) {
  Recorder recorder{{}, [](double x) { return x < 10.0 ? 10.0 : 9.0; }};
  const auto outcome = Globals::Internal::dampedSecant(recorder, 1e301, 1.0);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 1);
  EXPECT_EQ(recorder.points.size(), 3u);
}

// A converged search returns the point it evaluated last; on a straight line
// each pass halves the distance to the root.
TEST(DampedSecant, ConvergedSearchReturnsTheLastPointEvaluated) {
  Recorder recorder{{}, [](double x) { return 640.0 - x; }};
  const auto outcome = Globals::Internal::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.root, recorder.points.back());
  EXPECT_NEAR(outcome.root, 640.0, 1e-9);
  EXPECT_GT(outcome.passes, 20);
  EXPECT_LT(outcome.passes, 60);
}

// An iterate that would not be positive becomes half of the previous point,
// and the convergence test keeps using the step as computed.
TEST(DampedSecant, IteratesStayPositive) {
  Recorder recorder{{}, [](double x) { return x + 10.0; }};
  Globals::Internal::dampedSecant(recorder, 1.0, 0.9);
  ASSERT_GE(recorder.points.size(), 3u);
  EXPECT_DOUBLE_EQ(recorder.points[2], 0.45);
  for (double x : recorder.points) EXPECT_GT(x, 0.0);
}

// The start points are not tested: a root at the second start point still
// costs a pass, and the search returns a point it evaluated after the starts.
TEST(DampedSecant, StartPointsAreNotTested) {
  Recorder recorder{{}, [](double x) { return 648.067 - x; }};
  const auto outcome = Globals::Internal::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.passes, 1);
  EXPECT_EQ(recorder.points.size(), 3u);
  EXPECT_EQ(outcome.root, 648.067);
}

// The search also stops on a tiny step that a huge residual at the previous
// point forces. Such an end is no root: the solvers return 0 unless the
// pressure asked for is reproduced.
TEST(InverseSolvers, AStepForcedByAHugeResidualIsNoRoot) {
  const auto raw = Globals::Internal::dampedSecant(
      [](double T) { return 0.0 - Globals::Levelt_Sengers(0, T, 90.0)[0]; }, 647.067, 648.067);
  ASSERT_NE(raw.root, 0.0);                 // the search counts itself converged ...
  EXPECT_GT(std::fabs(raw.residual), 1.0);  // ... many MPa away from the pressure asked for
  EXPECT_EQ(Globals::Temperature(0, 90), 0.0);
  EXPECT_EQ(Globals::Temperature(0, 30), 0.0);
  EXPECT_EQ(Globals::Temperature(0, CriticalMolarVolume), 0.0);
  // A vapour-side search at 573 K and 10 MPa ends near 1e31 cm3/mol.
  EXPECT_EQ(Globals::Volume(573, 10, 1), 0.0);
}

// The phase side: below the critical temperature each side starts beyond its
// coexisting volume; the saturation pressure itself has both roots.
TEST(Volume, PhaseSidesAtTheSaturationPressure) {
  const auto sat = Globals::Saturation(640.0);
  const double liquid = Globals::Volume(640.0, sat[0][0], 0);
  const double vapour = Globals::Volume(640.0, sat[0][0], 1);
  EXPECT_NEAR(liquid, sat[2][0], 1e-8 * liquid);
  EXPECT_NEAR(vapour, sat[2][1], 1e-8 * vapour);
}

}  // namespace
