// Saturation's table by name: the coexisting liquid and vapour at one temperature.
#pragma once

#include <cstdint>

#include "core/eos/Globals.h"

namespace Globals {

struct SaturatedPhase {
  double density = 0.0;  // kg/m3
  double V = 0.0;        // molar volume, cm3/mol
  double U = 0.0;        // internal energy, J/mol
  double A = 0.0;        // Helmholtz energy, J/mol
  double H = 0.0;        // enthalpy, J/mol
  double S = 0.0;        // entropy, J/(mol K)

  // Far below the stated range (under about 569 K) the vapour's density turns
  // negative and its other numbers are placeholders: no such phase there.
  bool exists() const { return density > 0.0; }
};

struct Coexistence {
  // Saturation pressure, MPa; above the critical temperature the pressure that
  // divides dense from dilute fluid, and nothing else is set.
  double P = 0.0;
  double mu = 0.0;  // chemical potential of both phases, J/mol
  SaturatedPhase liquid;
  SaturatedPhase vapour;

  // side: 0 liquid, 1 vapour, as Volume takes it.
  const SaturatedPhase& phase(std::int64_t side) const { return side == 0 ? liquid : vapour; }
};

Coexistence coexistence(const CoexistenceTable& table);
inline Coexistence coexistence(double T) { return coexistence(Saturation(T)); }

}  // namespace Globals
