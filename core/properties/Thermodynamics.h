// The state at a pressure and a temperature, as the thermodynamics form and
// the molar volume form compute it: the side of the coexistence curve, the
// molar volume on that side, the functions of state and the two heat
// capacities, exact, from the state at that molar volume. The command line
// uses the same functions, so both front ends give the same numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "core/eos/Constants.h"

namespace Thermodynamics {

using Globals::Constants::MolarMass;

// The side handed to Globals::Volume: 0 (liquid side) when P is above
// Globals::coexistence(T).P, the saturation pressure up to the critical
// temperature and the dividing pressure above it; otherwise 1 (vapour side),
// equality and an undefined comparison included.
std::int64_t phaseChoice(double T, double P);

// phaseChoice(T, P) along an isobar, for many temperatures. From 570 K up to
// the critical temperature the coexistence curve's pressure rises with
// temperature, so there P lies above the saturation pressure at T exactly
// when T lies below the saturation temperature at P: that temperature is
// found once (on the first temperature that needs it) and decides the side
// without Saturation. Within a band of SaturationBand (relative) around it,
// and wherever it does not apply, the choice is phaseChoice's own.
class IsobarPhaseChoice {
 public:
  static constexpr double SaturationBand = 1e-9;

  explicit IsobarPhaseChoice(double P) : P_(P) {}
  std::int64_t at(double T);

 private:
  double P_;
  bool looked_ = false;
  std::optional<double> saturation_;  // the saturation temperature at P
};

// What the root of a molar volume search on side (0 liquid, 1 vapour) at T
// is: below the critical temperature the side searched, on which the search
// keeps its root; at and above it, where there is one root whichever side
// was asked for, 0 (liquid) where its density exceeds the critical density
// and 1 (vapour) at or below it. Without a root (V not above 0) the side
// searched.
std::int64_t sideOfRoot(double T, std::int64_t side, double V);

struct Result {
  std::int64_t side = 1;  // 0 liquid, 1 vapour: sideOfRoot of the side searched (phaseChoice)
  double V = 0.0;         // molar volume, cm3/mol; not > 0 when the search failed
  bool solved = false;    // V > 0: every value below is set
  double U = 0.0;         // internal energy, J/mol
  double H = 0.0;         // enthalpy, J/mol
  double A = 0.0;         // Helmholtz energy, J/mol
  double mu = 0.0;        // chemical potential, J/mol
  double S = 0.0;         // entropy, J/(mol K)
  double Cv = 0.0;        // J/(mol K), (dU/dT) at constant V, the state's exact value
  // J/(mol K), (dH/dT) at constant P, the state's exact value. cpSolved is
  // false, and Cp not a number, where the state has no exact derivatives.
  double Cp = 0.0;
  bool cpSolved = false;
};

// T in K, P in MPa.
Result evaluate(double T, double P);

}  // namespace Thermodynamics
