// The exact derivatives of the scaled equation of state against difference
// quotients of the equation itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "core/eos/Derivatives.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"

namespace {

using Globals::Levelt_Sengers;

constexpr double Tc = 647.067;
constexpr double MolarFactor = 18015.28;

// Fourth-order central difference of f at x with step h.
template <class F>
double centralDifference(F&& f, double x, double h) {
  return (8.0 * (f(x + h) - f(x - h)) - (f(x + 2.0 * h) - f(x - 2.0 * h))) / (12.0 * h);
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

struct OnePhase {
  const char* name;
  double T;
  double V;
};
void PrintTo(const OnePhase& c, std::ostream* os) { *os << c.name; }

// One-phase states on both sides of the critical isochore, above and below
// the critical temperature, where the evaluator converges in its secant loop
// (so that its pressure is smooth enough to difference).
const OnePhase kPressureStates[] = {
    {"Liquid640K30", 640.0, 30.0}, {"Vapour640K130", 640.0, 130.0}, {"Dense650K45", 650.0, 45.0},
    {"Dilute650K75", 650.0, 75.0}, {"Dense670K50", 670.0, 50.0},    {"Dilute695K88", 695.0, 88.0},
    {"Liquid643K39", 643.0, 39.0}, {"Near660K60", 660.0, 60.0},
};

class PressureSlopesTest : public ::testing::TestWithParam<OnePhase> {};

TEST_P(PressureSlopesTest, PressureIsTheEvaluatorsAndSlopesMatchItsDifferences) {
  const OnePhase s = GetParam();
  const auto e = Levelt_Sengers(0, s.T, s.V);
  const Globals::PressureSlopes slopes = Globals::pressureSlopes(s.T, s.V, e[1], e[2]);
  EXPECT_EQ(slopes.P, e[0]);  // bit for bit

  const auto pOfT = [&](double t) { return Levelt_Sengers(0, t, s.V)[0]; };
  const auto pOfV = [&](double v) { return Levelt_Sengers(0, s.T, v)[0]; };
  const double dPdT = centralDifference(pOfT, s.T, 1e-2);
  const double dPdV = centralDifference(pOfV, s.V, 1e-2);
  EXPECT_LT(relative(slopes.dP_dT_V, dPdT), 1e-7) << slopes.dP_dT_V << " vs " << dPdT;
  EXPECT_LT(relative(slopes.dP_dV_T, dPdV), 1e-7) << slopes.dP_dV_T << " vs " << dPdV;
  EXPECT_LT(slopes.dP_dV_T, 0.0);
}

INSTANTIATE_TEST_SUITE_P(OnePhaseStates, PressureSlopesTest, ::testing::ValuesIn(kPressureStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PressureSlopes, TwoPhaseStateHasTheCoexistenceSlopeAndNoVolumeSlope) {
  const double T = 640.0;
  const double V = 60.0;
  const auto e = Levelt_Sengers(0, T, V);
  ASSERT_EQ(e[2], 1.0);
  const Globals::PressureSlopes slopes = Globals::pressureSlopes(T, V, e[1], e[2]);
  EXPECT_EQ(slopes.P, e[0]);
  EXPECT_EQ(slopes.dP_dV_T, 0.0);
  const auto psat = [](double t) { return Globals::Saturation(t)[0][0]; };
  EXPECT_LT(relative(slopes.dP_dT_V, centralDifference(psat, T, 1e-3)), 1e-9);
}

// The searches take the slopes from the evaluation itself, with the powers of
// r its iteration formed: the same slopes as pressureSlopes to rounding, on
// both sides of the coexistence curve, inside it and above the critical
// temperature; the values are Levelt_Sengers' own.
TEST(PressureSlopes, SlopesOfTheEvaluationAreThoseOfPressureSlopes) {
  for (double T : {630.0, 640.0, 646.9, 647.3, 660.0, 700.0}) {
    for (double V : {28.0, 35.0, 45.0, 55.8, 60.0, 80.0, 130.0}) {
      Globals::PressureSlopes inPass{};
      const auto e = Globals::Internal::evaluateWithSlopes(T, V, &inPass);
      EXPECT_EQ(std::memcmp(e.data(), Levelt_Sengers(0, T, V).data(), sizeof e), 0) << T << ' ' << V;
      const Globals::PressureSlopes single = Globals::pressureSlopes(T, V, e[1], e[2]);
      EXPECT_LT(relative(inPass.P, single.P), 1e-12) << T << ' ' << V;
      EXPECT_LT(relative(inPass.dP_dT_V, single.dP_dT_V), 1e-12) << T << ' ' << V;
      if (single.dP_dV_T == 0.0) {
        EXPECT_EQ(inPass.dP_dV_T, 0.0) << T << ' ' << V;
      } else {
        EXPECT_LT(relative(inPass.dP_dV_T, single.dP_dV_T), 1e-12) << T << ' ' << V;
      }
    }
  }
}

}  // namespace
