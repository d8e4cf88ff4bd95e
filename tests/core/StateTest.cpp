// The thermodynamic state of a (T, V): its functions of state against the
// evaluator, its exact derivatives against high-order difference quotients of
// the exact model solution, the thermodynamic identities, the mixture, and
// the critical behaviour along the critical isochore.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/eos/Derivatives.h"
#include "core/eos/Globals.h"
#include "core/eos/State.h"

namespace {

using Globals::Levelt_Sengers;
using Globals::Phase;
using Globals::state;
using Globals::ThermodynamicState;

constexpr double Tc = 647.067;
constexpr double RhoC = 322.778;
constexpr double MolarFactor = 18015.28;
constexpr double MolarMass = 18.01528;
constexpr double CriticalMolarVolume = 55.81322147110397;

// Eighth-order central difference of f at x with step h.
template <class F>
double centralDifference(F&& f, double x, double h) {
  return (672.0 * (f(x + h) - f(x - h)) - 168.0 * (f(x + 2.0 * h) - f(x - 2.0 * h)) +
          32.0 * (f(x + 3.0 * h) - f(x - 3.0 * h)) - 3.0 * (f(x + 4.0 * h) - f(x - 4.0 * h))) /
         (840.0 * h);
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// The functions of state at the exact solution of the model equations for a
// one-phase (T, V): smooth in T and V, unlike the evaluator's own, which
// carry its convergence tolerances.
Globals::FunctionsOfState exactFunctions(double T, double V) {
  const auto e = Levelt_Sengers(0, T, V);
  const Globals::ParametricSolution p = Globals::exactParametricSolution(T, V, e[1], e[2]);
  EXPECT_TRUE(p.converged) << T << " K, " << V << " cm3/mol";
  return Globals::functionsOfState(T, V, p.r, p.theta, false);
}

struct TableState {
  double T;
  double rho;  // kg/m3
};

// One-phase states of 643-695 K x 200-420 kg/m3, at least eight difference
// steps away from the coexistence curve.
std::vector<TableState> onePhaseTable() {
  std::vector<TableState> table;
  for (double T : {643.0, 645.0, 646.5, 647.5, 648.0, 650.0, 655.0, 660.0, 670.0, 680.0, 695.0}) {
    for (double rho : {200.0, 230.0, 260.0, 290.0, 310.0, RhoC, 335.0, 360.0, 390.0, 420.0}) {
      const auto e = Levelt_Sengers(0, T, MolarFactor / rho);
      if (T < Tc && rho > e[4] - 1.0 && rho < e[3] + 1.0) continue;  // the band and its edges
      table.push_back({T, rho});
    }
  }
  return table;
}

// Difference steps: a thousandth of the distance from the critical point in
// temperature, a fiftieth of it in density (never below 0.02 kg/m3, where
// rounding in the pressure would dominate on the critical isochore).
double temperatureStep(double T) { return 1e-3 * std::max(0.05, std::fabs(T - Tc)); }
double densityStep(double rho) { return 0.02 * std::max(1.0, std::fabs(rho - RhoC)); }

TEST(StateDerivatives, MatchHighOrderDifferencesOfTheExactSolution) {
  const std::vector<TableState> table = onePhaseTable();
  ASSERT_GE(table.size(), 80u);
  constexpr double Tolerance = 1e-7;
  for (const TableState& s : table) {
    SCOPED_TRACE(::testing::Message() << s.T << " K, " << s.rho << " kg/m3");
    const double V = MolarFactor / s.rho;
    const ThermodynamicState st = state(s.T, V);
    ASSERT_EQ(st.phase, Phase::OnePhase);
    ASSERT_TRUE(st.derivativesExact);

    // Partial derivatives in T at constant density and in density at constant T.
    const double hT = temperatureStep(s.T);
    const double hRho = densityStep(s.rho);
    const auto inT = [&](auto member) {
      return centralDifference([&](double t) { return exactFunctions(t, V).*member; }, s.T, hT);
    };
    const auto inRho = [&](auto member) {
      return centralDifference([&](double rho) { return exactFunctions(s.T, MolarFactor / rho).*member; }, s.rho, hRho);
    };
    using F = Globals::FunctionsOfState;
    const double P_T = inT(&F::P), P_rho = inRho(&F::P);
    const double U_T = inT(&F::U);
    const double H_T = inT(&F::H), H_rho = inRho(&F::H);
    const double S_T = inT(&F::S), S_rho = inRho(&F::S);

    // Cp: dH/dT along the isobar; w^2: dP/drho along the isentrope;
    // Joule-Thomson: dT/dP along the isenthalp.
    const double cp = H_T - H_rho * P_T / P_rho;
    const double w = std::sqrt(1e6 * (P_rho - P_T * S_rho / S_T));
    const double jouleThomson = H_rho / (P_T * H_rho - P_rho * H_T);
    const double kappaT = 1.0 / (s.rho * P_rho);

    EXPECT_LT(relative(st.dP_dT_V, P_T), Tolerance);
    EXPECT_LT(relative(st.dP_drho_T, P_rho), Tolerance);
    EXPECT_LT(relative(st.Cv, U_T), Tolerance);
    EXPECT_LT(relative(st.Cp, cp), Tolerance);
    EXPECT_LT(relative(st.kappaT, kappaT), Tolerance);
    EXPECT_LT(relative(st.alphaP, kappaT * P_T), Tolerance);
    EXPECT_LT(relative(st.w, w), Tolerance);
    EXPECT_LT(relative(st.jouleThomson, jouleThomson), Tolerance);
    EXPECT_LT(relative(st.cpCvRatio, cp / U_T), Tolerance);
  }
}

TEST(StateDerivatives, SatisfyTheThermodynamicIdentities) {
  constexpr double Tolerance = 1e-12;
  for (const TableState& s : onePhaseTable()) {
    SCOPED_TRACE(::testing::Message() << s.T << " K, " << s.rho << " kg/m3");
    const double V = MolarFactor / s.rho;
    const ThermodynamicState st = state(s.T, V);
    // MPa cm3 = J; MPa / (kg/m3) = 1e6 m2/s2.
    EXPECT_LT(relative(st.Cp - st.Cv, s.T * V * st.alphaP * st.alphaP / st.kappaT), Tolerance);
    EXPECT_LT(relative(st.w * st.w, 1e6 * st.cpCvRatio / (s.rho * st.kappaT)), Tolerance);
    EXPECT_LT(relative(st.kappaT, 1.0 / (s.rho * st.dP_drho_T)), Tolerance);
    EXPECT_LT(relative(st.dP_dT_V, st.alphaP / st.kappaT), Tolerance);
    EXPECT_LT(relative(st.jouleThomson, V * (s.T * st.alphaP - 1.0) / st.Cp), 1e-10);
    EXPECT_GT(st.Cv, 0.0);
    EXPECT_GT(st.Cp, st.Cv);
    EXPECT_GT(st.kappaT, 0.0);
  }
}

TEST(State, FunctionsOfStateAreTheEvaluatorsBitForBit) {
  // Both sides of the critical temperature, one-phase and two-phase states,
  // beyond the range of the equation too.
  int twoPhase = 0;
  for (double T = 600.0; T <= 720.0; T += 1.37) {
    for (double V = 25.0; V <= 140.0; V += 0.97) {
      const ThermodynamicState st = state(T, V);
      const auto e = Levelt_Sengers(0, T, V);
      const double expected[] = {e[0],
                                 Levelt_Sengers(1, T, V)[0],
                                 Levelt_Sengers(2, T, V)[0],
                                 Levelt_Sengers(3, T, V)[0],
                                 Levelt_Sengers(4, T, V)[0],
                                 Levelt_Sengers(5, T, V)[0]};
      const double actual[] = {st.P, st.mu, st.U, st.A, st.H, st.S};
      for (int i = 0; i < 6; ++i) ASSERT_EQ(actual[i], expected[i]) << T << " K, " << V << " cm3/mol, selector " << i;
      ASSERT_EQ(st.r, e[1]);
      ASSERT_EQ(st.theta, e[2]);
      ASSERT_EQ(st.rhoLiquid, e[3]);
      ASSERT_EQ(st.rhoVapour, e[4]);
      // The classification is the one every caller reads from theta.
      ASSERT_EQ(st.phase == Phase::TwoPhase, e[2] == 1.0 || e[2] == -1.0) << T << " K, " << V << " cm3/mol";
      if (st.phase == Phase::TwoPhase) ++twoPhase;
      ASSERT_TRUE(st.derivativesExact) << T << " K, " << V << " cm3/mol";
    }
  }
  EXPECT_GT(twoPhase, 100);
}

// state() forms the powers of r once for its functions of state and its
// derivatives: the derivatives are still those of the stand-alone functions,
// bit for bit, for one-phase states and mixtures.
TEST(State, DerivativesAreThoseOfTheStandAloneFunctionsBitForBit) {
  int mixtures = 0;
  for (double T = 600.0; T <= 720.0; T += 2.91) {
    for (double V = 25.0; V <= 140.0; V += 2.3) {
      const ThermodynamicState st = state(T, V);
      Globals::Derivatives d;
      if (st.phase == Phase::TwoPhase) {
        ++mixtures;
        d = Globals::derivativesAt(T, V, st.r, st.theta, true);
      } else {
        // At the evaluator's own (r, theta), the solution of the model's equations.
        ASSERT_TRUE(st.derivativesExact) << T << " K, " << V << " cm3/mol";
        d = Globals::derivativesAt(T, V, st.r, st.theta, false);
      }
      const double expected[] = {d.Cv,        d.Cp, d.kappaT,       d.alphaP,   d.dP_dT_V,
                                 d.dP_drho_T, d.w,  d.jouleThomson, d.cpCvRatio};
      const double actual[] = {st.Cv,        st.Cp, st.kappaT,       st.alphaP,   st.dP_dT_V,
                               st.dP_drho_T, st.w,  st.jouleThomson, st.cpCvRatio};
      for (int i = 0; i < 9; ++i) ASSERT_EQ(actual[i], expected[i]) << T << " K, " << V << " cm3/mol, derivative " << i;
    }
  }
  EXPECT_GT(mixtures, 20);
}

TEST(State, PerKilogramValuesAreThePerMoleValuesOverTheMolarMass) {
  const ThermodynamicState st = state(650.0, 55.0);
  EXPECT_DOUBLE_EQ(st.density, MolarFactor / 55.0);
  EXPECT_EQ(st.perKilogram.mu, st.mu / MolarMass);
  EXPECT_EQ(st.perKilogram.U, st.U / MolarMass);
  EXPECT_EQ(st.perKilogram.A, st.A / MolarMass);
  EXPECT_EQ(st.perKilogram.H, st.H / MolarMass);
  EXPECT_EQ(st.perKilogram.S, st.S / MolarMass);
  EXPECT_EQ(st.perKilogram.Cv, st.Cv / MolarMass);
  EXPECT_EQ(st.perKilogram.Cp, st.Cp / MolarMass);
  EXPECT_TRUE(std::isnan(st.vapourFraction));
}

TEST(State, OneSetOfNumbersWhereTheIterationAsWrittenStoppedEarly) {
  // Near the critical isochore the iteration as first written ended at its
  // first residual test, its pressure here about 7e-6 above the solution's;
  // the evaluator gives the solution, and the state's derivatives are those of
  // the evaluator's own numbers.
  for (const auto& [T, V] : {std::pair{685.5, 57.201}, std::pair{649.5, 56.0}}) {
    const ThermodynamicState st = state(T, V);
    EXPECT_EQ(st.P, Levelt_Sengers(0, T, V)[0]);
    EXPECT_LT(relative(st.P, exactFunctions(T, V).P), 1e-13);
    const double slope = centralDifference([&](double t) { return Levelt_Sengers(0, t, V)[0]; }, T, 0.04);
    EXPECT_LT(relative(st.dP_dT_V, slope), 1e-9) << T << " K, " << V << " cm3/mol";
    const double cv = centralDifference([&](double t) { return Levelt_Sengers(2, t, V)[0]; }, T, 0.04);
    EXPECT_LT(relative(st.Cv, cv), 1e-7) << T << " K, " << V << " cm3/mol";
  }
}

TEST(State, MixtureHasItsOwnDerivativesAndInfiniteResponses) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const double T : {640.0, 643.0, 646.0}) {
    for (const double V : {46.0, 55.0, 70.0}) {
      SCOPED_TRACE(::testing::Message() << T << " K, " << V << " cm3/mol");
      const ThermodynamicState st = state(T, V);
      ASSERT_EQ(st.phase, Phase::TwoPhase);
      ASSERT_TRUE(st.derivativesExact);
      // The lever rule in molar volume.
      const double liquidV = MolarFactor / st.rhoLiquid;
      const double vapourV = MolarFactor / st.rhoVapour;
      EXPECT_NEAR(st.vapourFraction, (V - liquidV) / (vapourV - liquidV), 1e-15);
      EXPECT_GT(st.vapourFraction, 0.0);
      EXPECT_LT(st.vapourFraction, 1.0);

      // The evaluator's mixture values involve no iteration: difference them.
      const double h = 1e-3 * (Tc - T);
      const auto mixture = [&](std::int64_t selector, double t, double v) { return Levelt_Sengers(selector, t, v)[0]; };
      const double cv = centralDifference([&](double t) { return mixture(2, t, V); }, T, h);
      const double slope = centralDifference([&](double t) { return Globals::Saturation(t)[0][0]; }, T, h);
      EXPECT_LT(relative(st.Cv, cv), 1e-8);
      EXPECT_LT(relative(st.dP_dT_V, slope), 1e-8);
      EXPECT_EQ(st.dP_drho_T, 0.0);
      EXPECT_EQ(st.Cp, inf);
      EXPECT_EQ(st.kappaT, inf);
      EXPECT_EQ(st.alphaP, inf);
      EXPECT_EQ(st.cpCvRatio, inf);

      // The equilibrium sound speed: w^2 = -v^2 (dP/dv)_S, the pressure
      // following the coexistence curve: (dP/dV)_S = -(dP/dT) (dS/dV)_T / (dS/dT)_V.
      // In J/mol per kg/mol: V^2 (cm3/mol)^2 * MPa/K * (MPa/K) / (J/(mol K^2)) = J/mol.
      const double S_T = centralDifference([&](double t) { return mixture(5, t, V); }, T, h);
      const double S_V = centralDifference([&](double v) { return mixture(5, T, v); }, V, 0.01);
      const double w2 = V * V * slope * S_V / S_T / (MolarMass * 1e-3);
      EXPECT_LT(relative(st.w, std::sqrt(w2)), 1e-7);
      EXPECT_LT(relative(st.jouleThomson, 1.0 / slope), 1e-8);
    }
  }
}

TEST(State, NoDerivativesWhereTheModelHasNoSolution) {
  // The critical point itself (r = 0), and T = 0.
  for (const auto& [T, V] : {std::pair{Tc, CriticalMolarVolume}, std::pair{0.0, 55.0}, std::pair{650.0, 0.0}}) {
    const ThermodynamicState st = state(T, V);
    EXPECT_FALSE(st.derivativesExact) << T << " K, " << V << " cm3/mol";
    for (double d : {st.Cv, st.Cp, st.kappaT, st.alphaP, st.dP_dT_V, st.dP_drho_T, st.w, st.jouleThomson, st.cpCvRatio})
      EXPECT_TRUE(std::isnan(d));
  }
}

// Along the critical isochore above Tc, kappaT and Cp diverge as
// ((T - Tc) / Tc)^(-gamma) and Cv as ((T - Tc) / Tc)^(-alpha).
TEST(CriticalIsochore, CompressibilityAndCpDivergeWithExponentGamma) {
  constexpr double Gamma = 1.2415;
  const auto at = [](int decade) { return state(Tc * (1.0 + std::pow(10.0, -decade)), CriticalMolarVolume); };
  for (int decade = 4; decade < 7; ++decade) {
    SCOPED_TRACE(::testing::Message() << "from 1e-" << decade << " to 1e-" << decade + 1);
    const ThermodynamicState a = at(decade);
    const ThermodynamicState b = at(decade + 1);
    ASSERT_TRUE(a.derivativesExact && b.derivativesExact);
    // d log y / d log eps over one decade of eps.
    const double kappaSlope = -(std::log10(b.kappaT) - std::log10(a.kappaT));
    const double cpSlope = -(std::log10(b.Cp) - std::log10(a.Cp));
    EXPECT_NEAR(kappaSlope, -Gamma, 0.005);
    EXPECT_NEAR(cpSlope, -Gamma, 0.005);
  }
}

TEST(CriticalIsochore, CvGrowsWithoutBound) {
  // Cv rises at every decade closer to Tc, as a power law of exponent near
  // -alpha = -0.1085 (with its correction terms): no finite limit.
  double previous = 0.0;
  for (int decade = 2; decade <= 10; ++decade) {
    const ThermodynamicState st = state(Tc * (1.0 + std::pow(10.0, -decade)), CriticalMolarVolume);
    ASSERT_TRUE(st.derivativesExact);
    if (decade > 2) {
      const double slope = -(std::log10(st.Cv) - std::log10(previous));
      EXPECT_LT(slope, -0.105) << "decade 1e-" << decade;
      EXPECT_GT(slope, -0.16) << "decade 1e-" << decade;
    }
    previous = st.Cv;
  }
  EXPECT_GT(previous, 700.0);  // J/(mol K), about 9 R
}

}  // namespace
