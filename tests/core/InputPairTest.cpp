// The state from any two of its properties: every pair handed the values of
// a grid of states, dense near the critical point and through the two-phase
// band, comes back with a state that reproduces them (and, where the pair
// fixes it well, the density it came from); the critical point answers every
// pair; the cases where searches are known to break near the critical point.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/eos/Coexistence.h"
#include "core/eos/Constants.h"
#include "core/eos/State.h"
#include "core/properties/InputPair.h"

namespace {

using Globals::ThermodynamicState;
using Globals::Constants::CriticalDensity;
using Globals::Constants::CriticalMolarVolume;
using Globals::Constants::CriticalPressure;
using Globals::Constants::CriticalTemperature;
using Globals::Constants::MolarFactor;
using InputPair::Input;
using InputPair::Quantity;
using InputPair::Root;
using InputPair::Status;

constexpr double Inf = std::numeric_limits<double>::infinity();

const char* nameOf(Quantity q) {
  switch (q) {
    case Quantity::Temperature:
      return "T";
    case Quantity::MolarVolume:
      return "V";
    case Quantity::Density:
      return "rho";
    case Quantity::Pressure:
      return "P";
    case Quantity::Enthalpy:
      return "h";
    case Quantity::Entropy:
      return "s";
    case Quantity::InternalEnergy:
      return "u";
    case Quantity::VapourFraction:
      return "x";
  }
  return "?";
}

using InputPair::valueOf;

// (dq/dT)_V and (dq/dV)_T from the state's derivatives.
std::pair<double, double> slopes(const ThermodynamicState& s, Quantity q) {
  const double dPdT = s.dP_dT_V;
  const double dPdV = -(s.density / s.V) * s.dP_drho_T;
  switch (q) {
    case Quantity::Temperature:
      return {1.0, 0.0};
    case Quantity::MolarVolume:
      return {0.0, 1.0};
    case Quantity::Density:
      return {0.0, -s.density / s.V};
    case Quantity::Pressure:
      return {dPdT, dPdV};
    case Quantity::Enthalpy:
      return {s.Cv + s.V * dPdT, s.T * dPdT + s.V * dPdV};
    case Quantity::Entropy:
      return {s.Cv / s.T, dPdT};
    case Quantity::InternalEnergy:
      return {s.Cv, s.T * dPdT - s.P};
    default:
      return {NAN, NAN};
  }
}

double tolerance(Quantity q, double v) {
  const double rel = 1e-9 * std::fabs(v);
  if (q == Quantity::Enthalpy || q == Quantity::InternalEnergy) return std::max(rel, 1e-5);
  if (q == Quantity::Entropy) return std::max(rel, 1e-8);
  return rel;
}

// How far the molar volume can move while both inputs stay within their
// tolerance, to first order: the pair fixes the density well where this is small.
double volumeSpread(const ThermodynamicState& s, Quantity a, Quantity b) {
  if (!s.derivativesExact) return Inf;
  const auto [aT, aV] = slopes(s, a);
  const auto [bT, bV] = slopes(s, b);
  const double det = aT * bV - aV * bT;
  return (std::fabs(bT) * tolerance(a, valueOf(s, a)) + std::fabs(aT) * tolerance(b, valueOf(s, b))) / std::fabs(det);
}

struct Origin {
  double T;
  double V;
};

std::vector<Origin> grid() {
  std::vector<Origin> out;
  const std::vector<double> temperatures = {
      630.0,   636.0, 643.0, 646.0, 646.9, 647.0, 647.06, 647.066, CriticalTemperature,
      647.068, 647.1, 647.5, 649.0, 653.0, 660.0, 675.0,  695.0,   700.0};
  const std::vector<double> densities = {121.0,           150.0, 200.0, 260.0, 300.0, 315.0, 321.0, 322.5,
                                         CriticalDensity, 323.0, 325.0, 335.0, 360.0, 420.0, 480.0, 559.0};
  for (double T : temperatures) {
    for (double rho : densities) out.push_back({T, rho == CriticalDensity ? CriticalMolarVolume : MolarFactor / rho});
    if (T < CriticalTemperature) {
      const Globals::Coexistence c = Globals::coexistence(T);
      out.push_back({T, c.liquid.V});
      out.push_back({T, c.vapour.V});
      for (double x : {0.1, 0.5, 0.9}) out.push_back({T, c.liquid.V + x * (c.vapour.V - c.liquid.V)});
    }
  }
  return out;
}

std::string describe(const Origin& o, Input a, Input b) {
  return "from T = " + std::to_string(o.T) + " K, rho = " + std::to_string(MolarFactor / o.V) + ": (" +
         nameOf(a.quantity) + " = " + std::to_string(a.value) + ", " + nameOf(b.quantity) + " = " +
         std::to_string(b.value) + ")";
}

struct Pair {
  Quantity a;
  Quantity b;
};

class RoundTrip : public testing::TestWithParam<Pair> {};

TEST_P(RoundTrip, EveryStateOfTheGridComesBack) {
  const Pair pair = GetParam();
  int densitiesCompared = 0;
  for (const Origin& o : grid()) {
    const ThermodynamicState s0 =
        InputPair::isCritical(o.T, o.V) ? InputPair::criticalState() : Globals::state(o.T, o.V);
    const bool twoPhase = s0.phase == Globals::Phase::TwoPhase;
    if ((pair.a == Quantity::VapourFraction || pair.b == Quantity::VapourFraction) && !twoPhase) continue;
    const Input a{pair.a, valueOf(s0, pair.a)};
    const Input b{pair.b, valueOf(s0, pair.b)};
    const std::string what = describe(o, a, b);
    std::vector<ThermodynamicState> answers;
    for (Root root : {Root::Dense, Root::Light}) {
      const InputPair::Result r = InputPair::solve(a, b, root);
      ASSERT_EQ(r.status, Status::Ok) << what;
      EXPECT_TRUE(InputPair::reproduces(r.state, a)) << what;
      EXPECT_TRUE(InputPair::reproduces(r.state, b)) << what;
      answers.push_back(r.state);
      if (r.state.phase == Globals::Phase::TwoPhase) {
        const ThermodynamicState again = Globals::state(r.state.T, r.state.V);
        EXPECT_EQ(again.H, r.state.H) << what;
        EXPECT_EQ(again.vapourFraction, r.state.vapourFraction) << what;
      }
    }
    // (T, P) inside the two-phase band answers a saturated phase: its density
    // is not the one the values came from.
    const bool pressureOfMixture = twoPhase && ((pair.a == Quantity::Temperature && pair.b == Quantity::Pressure) ||
                                                (pair.a == Quantity::Pressure && pair.b == Quantity::Temperature));
    // The lever rule fixes the volume of a vapour fraction.
    const bool fraction = pair.a == Quantity::VapourFraction || pair.b == Quantity::VapourFraction;
    const double spread = fraction ? 0.0 : volumeSpread(s0, pair.a, pair.b);
    if (pressureOfMixture || !(spread < 1e-7 * o.V)) continue;
    bool found = false;
    for (const ThermodynamicState& s : answers) found = found || std::fabs(s.V - o.V) <= 1e-6 * o.V;
    EXPECT_TRUE(found) << what << ": densities " << answers[0].density << ", " << answers[1].density;
    ++densitiesCompared;
  }
  // The grid is dense enough that most states have a well-determined density.
  EXPECT_GT(densitiesCompared, 50);
}

INSTANTIATE_TEST_SUITE_P(
    AllPairs, RoundTrip,
    testing::Values(Pair{Quantity::Temperature, Quantity::Pressure}, Pair{Quantity::Temperature, Quantity::Density},
                    Pair{Quantity::Pressure, Quantity::Density}, Pair{Quantity::Pressure, Quantity::Enthalpy},
                    Pair{Quantity::Pressure, Quantity::Entropy}, Pair{Quantity::Pressure, Quantity::InternalEnergy},
                    Pair{Quantity::Temperature, Quantity::Enthalpy}, Pair{Quantity::Temperature, Quantity::Entropy},
                    Pair{Quantity::Temperature, Quantity::InternalEnergy}, Pair{Quantity::Enthalpy, Quantity::Entropy},
                    Pair{Quantity::Density, Quantity::Enthalpy}, Pair{Quantity::Density, Quantity::Entropy},
                    Pair{Quantity::Density, Quantity::InternalEnergy},
                    Pair{Quantity::Temperature, Quantity::VapourFraction},
                    Pair{Quantity::Pressure, Quantity::VapourFraction}, Pair{Quantity::MolarVolume, Quantity::Pressure},
                    Pair{Quantity::Entropy, Quantity::Enthalpy}),
    [](const testing::TestParamInfo<Pair>& info) {
      return std::string(nameOf(info.param.a)) + "_" + nameOf(info.param.b);
    });

}  // namespace

namespace {

// Every pair the critical point reproduces answers the critical point itself,
// with each derivative at its limit.
TEST(InputPairCritical, EveryPairAtTheCriticalPointAnswersIt) {
  const ThermodynamicState c = InputPair::criticalState();
  const std::vector<std::pair<Input, Input>> pairs = {
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::Pressure, CriticalPressure}},
      {{Quantity::Pressure, CriticalPressure}, {Quantity::Temperature, CriticalTemperature}},
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::MolarVolume, CriticalMolarVolume}},
      {{Quantity::Pressure, CriticalPressure}, {Quantity::Enthalpy, c.H}},
      {{Quantity::Pressure, CriticalPressure}, {Quantity::Entropy, c.S}},
      {{Quantity::Pressure, CriticalPressure}, {Quantity::InternalEnergy, c.U}},
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::Enthalpy, c.H}},
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::Entropy, c.S}},
      {{Quantity::Enthalpy, c.H}, {Quantity::Entropy, c.S}},
      {{Quantity::Density, CriticalDensity}, {Quantity::Pressure, CriticalPressure}},
      {{Quantity::Density, CriticalDensity}, {Quantity::Enthalpy, c.H}},
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::VapourFraction, 0.0}},
      {{Quantity::Temperature, CriticalTemperature}, {Quantity::VapourFraction, 0.5}},
      {{Quantity::Pressure, CriticalPressure}, {Quantity::VapourFraction, 1.0}},
  };
  for (const auto& [a, b] : pairs) {
    for (Root root : {Root::Dense, Root::Light}) {
      const InputPair::Result r = InputPair::solve(a, b, root);
      const std::string what = std::string(nameOf(a.quantity)) + ", " + nameOf(b.quantity);
      ASSERT_EQ(r.status, Status::Ok) << what;
      EXPECT_TRUE(r.critical) << what;
      EXPECT_EQ(r.state.T, CriticalTemperature) << what;
      EXPECT_EQ(r.state.V, CriticalMolarVolume) << what;
      EXPECT_EQ(r.state.density, CriticalDensity) << what;
      EXPECT_FALSE(r.otherRootExists) << what;
    }
  }
  EXPECT_TRUE(std::isfinite(c.P) && std::isfinite(c.H) && std::isfinite(c.S) && std::isfinite(c.U));
  EXPECT_TRUE(c.derivativesExact);
  for (double d : {c.Cv, c.Cp, c.kappaT, c.alphaP, c.cpCvRatio}) EXPECT_EQ(d, Inf);
  EXPECT_EQ(c.dP_drho_T, 0.0);
  EXPECT_EQ(c.w, 0.0);
  // (dP/dT)_V on the critical isochore tends to the background's slope: the
  // state's own slope just above Tc lies near it.
  const ThermodynamicState above = Globals::state(CriticalTemperature + 1e-4, CriticalMolarVolume);
  ASSERT_TRUE(above.derivativesExact);
  EXPECT_NEAR(c.dP_dT_V, above.dP_dT_V, 1e-3 * c.dP_dT_V);
  EXPECT_DOUBLE_EQ(c.jouleThomson, 1.0 / c.dP_dT_V);
  // Exactly (Tc, Vc) through stateAt, anything else as the equation gives it.
  EXPECT_EQ(InputPair::stateAt(CriticalTemperature, CriticalMolarVolume).Cv, Inf);
  EXPECT_EQ(InputPair::stateAt(650.0, 55.0).Cv, Globals::state(650.0, 55.0).Cv);
}

// Along the critical isotherm many densities share one pressure in double
// precision: every (Tc, P) of a density in 0.1 kg/m3 steps answers a state that
// reproduces P, whichever density that is.
TEST(InputPairCritical, CriticalIsothermByPressure) {
  int failures = 0;
  for (int i = 0; i <= 4400; ++i) {
    const double rho = 120.0 + 0.1 * i;
    const ThermodynamicState s = Globals::state(CriticalTemperature, MolarFactor / rho);
    const Input T{Quantity::Temperature, CriticalTemperature};
    const Input P{Quantity::Pressure, s.P};
    const InputPair::Result r = InputPair::solve(T, P);
    if (r.status != Status::Ok || !InputPair::reproduces(r.state, P)) {
      ++failures;
      ADD_FAILURE() << "rho = " << rho << ", P = " << s.P;
      if (failures > 10) break;
    }
  }
}

// (Pc, s) for the entropies along the critical isobar, (Tc, h) on both roots,
// and (h, s) of two-phase mixtures across the band.
TEST(InputPairCritical, CriticalIsobarAndIsothermAndMixtures) {
  for (double T = 640.0; T <= 660.0; T += 0.25) {
    const InputPair::Result onIsobar =
        InputPair::solve({Quantity::Temperature, T}, {Quantity::Pressure, CriticalPressure});
    ASSERT_EQ(onIsobar.status, Status::Ok) << T;
    const Input P{Quantity::Pressure, CriticalPressure};
    const Input s{Quantity::Entropy, onIsobar.state.S};
    const InputPair::Result r = InputPair::solve(P, s);
    ASSERT_EQ(r.status, Status::Ok) << T;
    EXPECT_TRUE(InputPair::reproduces(r.state, P) && InputPair::reproduces(r.state, s)) << T;
    EXPECT_NEAR(r.state.T, onIsobar.state.T, 1e-6) << T;
  }
  for (double rho : {200.0, 300.0, 322.0, CriticalDensity, 323.5, 340.0, 420.0}) {
    const ThermodynamicState s0 = InputPair::stateAt(CriticalTemperature, MolarFactor / rho);
    const Input T{Quantity::Temperature, CriticalTemperature};
    const Input h{Quantity::Enthalpy, s0.H};
    for (Root root : {Root::Dense, Root::Light}) {
      const InputPair::Result r = InputPair::solve(T, h, root);
      ASSERT_EQ(r.status, Status::Ok) << rho;
      EXPECT_TRUE(InputPair::reproduces(r.state, h)) << rho;
      if (!r.otherRootExists) {
        EXPECT_NEAR(r.state.density, rho, 1e-3) << rho;
      }
    }
  }
  for (double T : {630.0, 640.0, 646.0, 647.0, 647.06}) {
    for (double x : {0.001, 0.25, 0.5, 0.75, 0.999}) {
      const InputPair::Result mixture = InputPair::solve({Quantity::Temperature, T}, {Quantity::VapourFraction, x});
      ASSERT_EQ(mixture.status, Status::Ok) << T << " " << x;
      ASSERT_EQ(mixture.state.phase, Globals::Phase::TwoPhase);
      const Input h{Quantity::Enthalpy, mixture.state.H};
      const Input s{Quantity::Entropy, mixture.state.S};
      const InputPair::Result r = InputPair::solve(h, s);
      ASSERT_EQ(r.status, Status::Ok) << T << " " << x;
      EXPECT_EQ(r.state.phase, Globals::Phase::TwoPhase) << T << " " << x;
      // Near the critical point the band is narrow and (h, s) fixes the
      // volume only as well as the tolerances allow.
      const double spread = volumeSpread(mixture.state, Quantity::Enthalpy, Quantity::Entropy);
      EXPECT_NEAR(r.state.V, mixture.state.V, 4.0 * spread + 1e-9 * mixture.state.V) << T << " " << x;
    }
  }
}

// (T, P) on the coexistence curve: the saturated liquid with dense, the
// vapour with light, and each says the other exists.
TEST(InputPair, PressureOnTheCoexistenceCurveGivesEitherPhase) {
  const Globals::Coexistence c = Globals::coexistence(640.0);
  const Input T{Quantity::Temperature, 640.0};
  const Input P{Quantity::Pressure, c.P};
  const InputPair::Result dense = InputPair::solve(T, P, Root::Dense);
  const InputPair::Result light = InputPair::solve(T, P, Root::Light);
  ASSERT_EQ(dense.status, Status::Ok);
  ASSERT_EQ(light.status, Status::Ok);
  EXPECT_NEAR(dense.state.density, c.liquid.density, 1e-9 * c.liquid.density);
  EXPECT_NEAR(light.state.density, c.vapour.density, 1e-9 * c.vapour.density);
  EXPECT_TRUE(dense.otherRootExists);
  EXPECT_TRUE(light.otherRootExists);
}

// A two-phase answer of an isobar is the mixture at the saturation
// temperature of P, and equals the state at its own T and V.
TEST(InputPair, IsobarThroughTheBandAnswersTheMixture) {
  const Globals::Coexistence c = Globals::coexistence(643.0);
  const double h = 0.5 * (c.liquid.H + c.vapour.H);
  const InputPair::Result r = InputPair::solve({Quantity::Pressure, c.P}, {Quantity::Enthalpy, h});
  ASSERT_EQ(r.status, Status::Ok);
  EXPECT_EQ(r.state.phase, Globals::Phase::TwoPhase);
  EXPECT_NEAR(r.state.T, 643.0, 1e-9);
  const ThermodynamicState again = Globals::state(r.state.T, r.state.V);
  EXPECT_EQ(again.H, r.state.H);
  EXPECT_EQ(again.S, r.state.S);
  EXPECT_NEAR(r.state.vapourFraction, (h - c.liquid.H) / (c.vapour.H - c.liquid.H), 1e-12);
}

struct Refused {
  Input a;
  Input b;
  Status status;
};

class InputPairRefusal : public testing::TestWithParam<Refused> {};

TEST_P(InputPairRefusal, SaysWhy) {
  const Refused c = GetParam();
  const InputPair::Result r = InputPair::solve(c.a, c.b);
  EXPECT_EQ(r.status, c.status);
  EXPECT_FALSE(r.critical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputPairRefusal,
    testing::Values(
        Refused{{Quantity::MolarVolume, 55.0}, {Quantity::Density, 322.0}, Status::SameQuantity},
        Refused{{Quantity::Pressure, 25.0}, {Quantity::Pressure, 25.0}, Status::SameQuantity},
        Refused{{Quantity::Temperature, 640.0}, {Quantity::VapourFraction, 1.5}, Status::FractionOutOfRange},
        Refused{{Quantity::Temperature, 640.0}, {Quantity::VapourFraction, -0.1}, Status::FractionOutOfRange},
        Refused{{Quantity::Enthalpy, 37000.0}, {Quantity::VapourFraction, 0.5}, Status::FractionPartner},
        Refused{{Quantity::Density, 300.0}, {Quantity::VapourFraction, 0.5}, Status::FractionPartner},
        Refused{{Quantity::Temperature, NAN}, {Quantity::Pressure, 25.0}, Status::NotFinite},
        Refused{{Quantity::Temperature, 650.0}, {Quantity::Pressure, Inf}, Status::NotFinite},
        Refused{{Quantity::Temperature, 650.0}, {Quantity::Density, -1.0}, Status::NotPositive},
        Refused{{Quantity::Enthalpy, 37000.0}, {Quantity::InternalEnergy, 35000.0}, Status::UnsupportedPair},
        // No state in 630-700 K x 120-560 kg/m3.
        Refused{{Quantity::Pressure, 21.0}, {Quantity::Enthalpy, 1e6}, Status::NoState},
        Refused{{Quantity::Temperature, 600.0}, {Quantity::Pressure, 25.0}, Status::NoState},
        Refused{{Quantity::Temperature, 650.0}, {Quantity::Density, 600.0}, Status::NoState},
        Refused{{Quantity::Temperature, 650.0}, {Quantity::VapourFraction, 0.5}, Status::NoState},
        Refused{{Quantity::Pressure, 5.0}, {Quantity::VapourFraction, 0.5}, Status::NoState},
        Refused{{Quantity::Temperature, 650.0}, {Quantity::Pressure, 100.0}, Status::NoState},
        Refused{{Quantity::Enthalpy, 1e5}, {Quantity::Entropy, 80.0}, Status::NoState}));

}  // namespace

namespace {

// The isotherms' enthalpy and internal energy rise with the molar volume over
// the whole domain, two-phase band included, so (T, h) and (T, u) have one
// state there: (dh/dV)_T = T (dP/dT)_V + V (dP/dV)_T and (du/dV)_T =
// T (dP/dT)_V - P stay well above 0.
TEST(InputPair, IsothermsEnthalpyAndEnergyRiseWithVolumeOverTheDomain) {
  double leastH = Inf;
  double leastU = Inf;
  for (double T = 630.0; T <= 700.0; T += 0.5) {
    for (double rho = 120.0; rho <= 560.0; rho += 2.0) {
      const ThermodynamicState s = Globals::state(T, MolarFactor / rho);
      ASSERT_TRUE(s.derivativesExact) << T << " " << rho;
      leastH = std::min(leastH, slopes(s, Quantity::Enthalpy).second);
      leastU = std::min(leastU, slopes(s, Quantity::InternalEnergy).second);
    }
  }
  EXPECT_GT(leastH, 50.0);  // MPa, that is J/cm3
  EXPECT_GT(leastU, 40.0);
}

}  // namespace
