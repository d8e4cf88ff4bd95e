// Temperature and molar volume from the damped secant search: check values,
// the pass budget, and what a failed search returns.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/eos/Globals.h"
#include "core/eos/Searches.h"
#include "core/eos/detail/Internal.h"
#include "core/numerics/RootFinders.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/Thermodynamics.h"
#include "tests/core/LegacyEquationOfState.h"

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
  const auto outcome = Numerics::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 500);
  EXPECT_EQ(recorder.points.size(), 502u);
  EXPECT_EQ(Globals::Temperature(0, CriticalMolarVolume), 0.0);
}

TEST(DampedSecant, NotANumberResidualNeverConverges) {
  Recorder recorder{{}, [](double) { return std::nan(""); }};
  const auto outcome = Numerics::dampedSecant(recorder, 30.0, 29.9);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 500);
  EXPECT_EQ(recorder.points.size(), 502u);
  EXPECT_EQ(Globals::Volume(640, std::nan(""), 0), 0.0);
  EXPECT_EQ(Globals::Temperature(std::nan(""), CriticalMolarVolume), 0.0);
}

// A step beyond 1e300 ends the search at once with exactly 0.
TEST(DampedSecant, DivergedSearchReturnsZero) {
  Recorder recorder{{}, [](double x) { return x < 10.0 ? 10.0 : 9.0; }};
  const auto outcome = Numerics::dampedSecant(recorder, 1e301, 1.0);
  EXPECT_EQ(outcome.root, 0.0);
  EXPECT_EQ(outcome.passes, 1);
  EXPECT_EQ(recorder.points.size(), 3u);
}

// A converged search returns the point it evaluated last; on a straight line
// each pass halves the distance to the root.
TEST(DampedSecant, ConvergedSearchReturnsTheLastPointEvaluated) {
  Recorder recorder{{}, [](double x) { return 640.0 - x; }};
  const auto outcome = Numerics::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.root, recorder.points.back());
  EXPECT_NEAR(outcome.root, 640.0, 1e-9);
  EXPECT_GT(outcome.passes, 20);
  EXPECT_LT(outcome.passes, 60);
}

// An iterate that would not be positive becomes half of the previous point,
// and the convergence test keeps using the step as computed.
TEST(DampedSecant, IteratesStayPositive) {
  Recorder recorder{{}, [](double x) { return x + 10.0; }};
  Numerics::dampedSecant(recorder, 1.0, 0.9);
  ASSERT_GE(recorder.points.size(), 3u);
  EXPECT_DOUBLE_EQ(recorder.points[2], 0.45);
  for (double x : recorder.points) EXPECT_GT(x, 0.0);
}

// The start points are not tested: a root at the second start point still
// costs a pass, and the search returns a point it evaluated after the starts.
TEST(DampedSecant, StartPointsAreNotTested) {
  Recorder recorder{{}, [](double x) { return 648.067 - x; }};
  const auto outcome = Numerics::dampedSecant(recorder, 647.067, 648.067);
  EXPECT_EQ(outcome.passes, 1);
  EXPECT_EQ(recorder.points.size(), 3u);
  EXPECT_EQ(outcome.root, 648.067);
}

// The search also stops on a tiny step that a huge residual at the previous
// point forces. Such an end is no root: the solvers return 0 unless the
// pressure asked for is reproduced.
TEST(InverseSolvers, AStepForcedByAHugeResidualIsNoRoot) {
  // Shown on the evaluator as it was, where the damped secant stops at 331.6 K.
  const auto raw = Numerics::dampedSecant([](double T) { return 0.0 - legacy::Levelt_Sengers(0, T, 90.0).values[0]; },
                                          647.067, 648.067);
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

// The property tables' entry point: Volume's root bit for bit, and the
// evaluation at it as Levelt_Sengers gives it, for roots on both sides, roots
// inside the band's edges and searches that fail.
TEST(InverseSolvers, VolumeWithEvaluationIsVolumeAndTheEvaluationAtItsRoot) {
  int roots = 0;
  int failures = 0;
  for (double T : {500.0, 600.0, 640.0, 646.5, 647.067, 650.0, 700.0, std::nan("")}) {
    const double saturation = Globals::Saturation(T)[0][0];
    for (double P : {-1.0, 0.5, 10.0, 20.0, 22.064, 25.0, 40.0, 1e6, saturation, std::nan("")}) {
      for (std::int64_t phase : {0, 1}) {
        const Globals::SolvedVolume s = Globals::volumeWithEvaluation(T, P, phase);
        const double V = Globals::Volume(T, P, phase);
        ASSERT_EQ(s.V, V) << T << " K, " << P << " MPa, phase " << phase;
        if (!(V > 0.0)) {
          ++failures;
          continue;
        }
        ++roots;
        EXPECT_EQ(s.atRoot, Globals::Levelt_Sengers(0, T, V)) << T << " K, " << P << " MPa, phase " << phase;
      }
    }
  }
  EXPECT_GT(roots, 60);
  EXPECT_GT(failures, 20);
}

// Along an isobar the side comes from the saturation temperature at P, found
// once: the same side as phaseChoice at every temperature, far from that
// temperature, at the edges of the band around it, and within ulps of it.
TEST(Volume, IsobarSideIsPhaseChoice) {
  for (double P : {5.0, 9.95, 12.0, 18.0, 21.0, 22.0, 22.06, 22.0639, 22.064, 25.0}) {
    Thermodynamics::IsobarPhaseChoice side(P);
    std::vector<double> temperatures;
    for (double T = 560.0; T <= 660.0; T += 0.37) temperatures.push_back(T);
    if (const std::optional<double> Ts = SaturationTemperature::at(P)) {
      const double band = Thermodynamics::IsobarPhaseChoice::SaturationBand * *Ts;
      double below = *Ts;
      double above = *Ts;
      for (int k = 0; k < 8; ++k) {
        temperatures.insert(temperatures.end(), {below, above});
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, 1e9);
      }
      for (double edge : {*Ts - band, *Ts + band})
        temperatures.insert(temperatures.end(), {std::nextafter(edge, 0.0), edge, std::nextafter(edge, 1e9)});
      for (double offset : {1e-8, 1e-6, 1e-3}) temperatures.insert(temperatures.end(), {*Ts - offset, *Ts + offset});
    }
    for (double T : temperatures)
      ASSERT_EQ(side.at(T), Thermodynamics::phaseChoice(T, P)) << P << " MPa, " << T << " K";
  }
}

// Searches on an evaluator that counts its calls.
struct CountingEvaluator {
  int* calls;
  Globals::PropertyArray operator()(double T, double V, Globals::PressureSlopes* slopes) const {
    ++*calls;
    return Globals::Internal::evaluateWithSlopes(T, V, slopes);
  }
};

// A search ends whatever it is given: 0 for what has no root, after a bounded
// number of evaluations (Newton's cap, the probe and the 502 of the damped
// secant as written).
TEST(InverseSolvers, SearchesEndOnImpossibleInputsWithZero) {
  constexpr int Bound = Globals::Internal::NewtonEvaluationCap + 503;
  const double nan = std::nan("");
  const double inf = INFINITY;
  const double values[] = {nan, inf, -inf, 0.0, -1.0, -650.0};
  for (double bad : values) {
    for (std::int64_t phase : {0, 1}) {
      int calls = 0;
      const double a = Globals::Internal::volumeSearch(CountingEvaluator{&calls}, bad, 25.0, phase);
      EXPECT_LE(calls, Bound) << "T " << bad;
      calls = 0;
      const double b = Globals::Internal::volumeSearch(CountingEvaluator{&calls}, 650.0, bad, phase);
      EXPECT_LE(calls, Bound) << "P " << bad;
      // Whatever ends as a root reproduces the pressure asked for.
      if (a != 0.0) {
        EXPECT_NEAR(Globals::Levelt_Sengers(0, bad, a)[0], 25.0, 25e-6) << bad;
      }
      if (b != 0.0) {
        EXPECT_NEAR(Globals::Levelt_Sengers(0, 650.0, b)[0], bad, 1e-6 * std::fmax(std::fabs(bad), 1.0));
      }
      if (!std::isfinite(bad)) {
        EXPECT_EQ(a, 0.0);
        EXPECT_EQ(b, 0.0);
      }
    }
    int calls = 0;
    const double c = Globals::Internal::temperatureSearch(CountingEvaluator{&calls}, bad, CriticalMolarVolume);
    EXPECT_LE(calls, Bound) << "P " << bad;
    calls = 0;
    const double d = Globals::Internal::temperatureSearch(CountingEvaluator{&calls}, 25.0, bad);
    EXPECT_LE(calls, Bound) << "V " << bad;
    if (c != 0.0) {
      EXPECT_NEAR(Globals::Levelt_Sengers(0, c, CriticalMolarVolume)[0], bad, 1e-6 * std::fmax(std::fabs(bad), 1.0));
    }
    if (d != 0.0) {
      EXPECT_NEAR(Globals::Levelt_Sengers(0, d, bad)[0], 25.0, 25e-6) << bad;
    }
    if (!std::isfinite(bad)) {
      EXPECT_EQ(c, 0.0);
      EXPECT_EQ(d, 0.0);
    }
  }
}

// A search in the range takes a handful of evaluations, not the dozens of
// passes of the damped secant.
TEST(InverseSolvers, SearchesInTheRangeTakeFewEvaluations) {
  int calls = 0;
  EXPECT_NEAR(Globals::Internal::volumeSearch(CountingEvaluator{&calls}, 650.0, 30.0, 0), 32.84547253, 1e-7);
  EXPECT_LE(calls, 12);
  calls = 0;
  EXPECT_NEAR(Globals::Internal::temperatureSearch(CountingEvaluator{&calls}, 25.0, CriticalMolarVolume), 657.9084487,
              1e-6);
  EXPECT_LE(calls, 8);
}

// Over the range the searches take about six and four evaluations (the
// damped secant as written took dozens of passes, each a whole evaluation).
TEST(InverseSolvers, SearchesOverTheRangeTakeAboutSixAndFourEvaluations) {
  int volumeCalls = 0;
  int volumeSearches = 0;
  for (double T = 643.0; T <= 695.0; T += 1.0) {
    for (double P = 20.0; P <= 40.0; P += 1.0) {
      int calls = 0;
      const double V =
          Globals::Internal::volumeSearch(CountingEvaluator{&calls}, T, P, Thermodynamics::phaseChoice(T, P));
      ASSERT_GT(V, 0.0) << T << ' ' << P;
      EXPECT_LE(calls, 16) << T << ' ' << P;
      volumeCalls += calls;
      ++volumeSearches;
    }
  }
  EXPECT_LE(volumeCalls, 6.5 * volumeSearches);
  int temperatureCalls = 0;
  int temperatureSearches = 0;
  for (double T = 643.0; T <= 695.0; T += 2.0) {
    for (double density = 200.0; density <= 420.0; density += 20.0) {
      const double V = 18015.28 / density;
      int calls = 0;
      const double found =
          Globals::Internal::temperatureSearch(CountingEvaluator{&calls}, Globals::Levelt_Sengers(0, T, V)[0], V);
      ASSERT_GT(found, 0.0) << T << ' ' << V;
      EXPECT_LE(calls, 8) << T << ' ' << V;
      temperatureCalls += calls;
      ++temperatureSearches;
    }
  }
  EXPECT_LE(temperatureCalls, 4.5 * temperatureSearches);
}

// Every state of 643-695 K x 200-420 kg/m3 is found again from its pressure,
// on the side the forms choose: a molar volume that reproduces the pressure
// (the two-phase band is no answer: below the critical temperature the root
// is then the coexisting volume of the chosen side), and a temperature.
TEST(InverseSolvers, EveryRootInTheRangeIsFound) {
  for (double T = 643.0; T <= 695.0; T += 0.75) {
    for (double density = 200.0; density <= 420.0; density += 5.0) {
      const double V = 18015.28 / density;
      const double P = Globals::Levelt_Sengers(0, T, V)[0];
      const std::int64_t phase = Thermodynamics::phaseChoice(T, P);
      const double found = Globals::Volume(T, P, phase);
      ASSERT_GT(found, 0.0) << T << ' ' << V << ' ' << P << ' ' << phase;
      EXPECT_NEAR(Globals::Levelt_Sengers(0, T, found)[0], P, 1e-6 * P) << T << ' ' << V;
      const double temperature = Globals::Temperature(P, V);
      ASSERT_GT(temperature, 0.0) << T << ' ' << V << ' ' << P;
      EXPECT_NEAR(Globals::Levelt_Sengers(0, temperature, V)[0], P, 1e-6 * P) << T << ' ' << V;
    }
  }
}

// Just above the critical temperature the dividing pressure sends these
// searches to the vapour side, where the damped secant as written never
// reached the root: it returned "no solution". The isotherm has one root.
struct MissedRoot {
  double T;
  double P;
};

class FormerlyMissedRoot : public ::testing::TestWithParam<MissedRoot> {};

TEST_P(FormerlyMissedRoot, IsFoundOnTheSideTheFormsChoose) {
  const MissedRoot c = GetParam();
  const std::int64_t phase = Thermodynamics::phaseChoice(c.T, c.P);
  ASSERT_EQ(legacy::Volume(c.T, c.P, phase).root, 0.0);  // what the search as written gave
  const double V = Globals::Volume(c.T, c.P, phase);
  ASSERT_GT(V, 0.0);
  EXPECT_NEAR(Globals::Levelt_Sengers(0, c.T, V)[0], c.P, 1e-6 * c.P);
  // The one root of the isotherm, whichever side the search starts from.
  EXPECT_NEAR(V, Globals::Volume(c.T, c.P, 1 - phase), 1e-9 * V);
}

INSTANTIATE_TEST_SUITE_P(JustAboveTheCriticalTemperature, FormerlyMissedRoot,
                         ::testing::Values(MissedRoot{647.2, 22.124723128639637},
                                           MissedRoot{647.41999999999985, 22.850000000000005},
                                           MissedRoot{647.41999999999985, 23.960000000000008},
                                           MissedRoot{647.80999999999983, 22.480000000000004},
                                           MissedRoot{648.06999999999982, 23.960000000000008},
                                           MissedRoot{648.45999999999981, 23.220000000000006}));

}  // namespace
