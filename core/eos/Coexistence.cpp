// The liquid-vapour coexistence curve: the scaled equation evaluated at
// theta = 1, where r follows from the temperature alone.
#include "core/eos/Coexistence.h"

#include <cmath>

#include "core/eos/Constants.h"
#include "core/eos/Globals.h"
#include "core/eos/detail/Internal.h"

namespace Globals {

CoexistenceTable Saturation(double T) {
  using namespace Constants;
  CoexistenceTable table{};

  if (CriticalTemperature >= T) {
    const double x = (T - CriticalTemperature) / T;
    const double x2 = x * x;
    const double x3 = x2 * x;
    const double rc = x / OneMinusB2;
    // The same powers of rc as the evaluator's coexistence test, so both give
    // the same coexisting densities to the bit.
    const Internal::RPowers pc = Internal::powersOf(rc);
    const double diameter =
        1.0 + P11 * x + DiameterTerm1 * pc.oneMinusAlpha + DiameterTerm2 * pc.oneMinusAlphaPlusDelta;
    const double halfWidth = K0 * pc.beta + K1 * pc.betaPlusDelta;
    const double density[2] = {(diameter + halfWidth) * CriticalDensity, (diameter - halfWidth) * CriticalDensity};

    const double pressure =
        1.0 + P1 * x + P2 * x2 + P3 * x3 +
        A * (PressureTerm1 * std::pow(rc, TwoMinusAlpha) + PressureTerm2 * std::pow(rc, TwoMinusAlphaPlusDelta));
    const double chemicalPotential = Mu0 + Mu1 * x + Mu2 * x2 + Mu3 * x3;
    table[0][0] = pressure * CriticalPressure * T / CriticalTemperature;
    table[0][1] = MolarFactor * chemicalPotential * T * CriticalPressure / ChemicalPotentialScale;

    // 2 P2 = -50.983 and 3 P3 = 15.714000000000002.
    const double pressureSlope = P1 - 50.983 * x + 15.714000000000002 * x2;
    const double chemicalPotentialSlope = Mu1 + 2.0 * Mu2 * x + 3.0 * Mu3 * x2;
    const double singularEnergy = EnergyTerm1 * pc.oneMinusAlpha + EnergyTerm2 * pc.oneMinusAlphaPlusDelta;

    for (int c = 0; c < 2; ++c) {
      const double reducedDensity = density[c] / CriticalDensity;
      const double V = density[c] > 0.0 ? MolarFactor / density[c] : 0.0;
      const double energy = pressureSlope - reducedDensity * chemicalPotentialSlope + singularEnergy;
      const double helmholtz = reducedDensity * chemicalPotential - pressure;
      table[1][c] = density[c];
      table[2][c] = V;
      // With V = 0 a negative reduced term would leave -0; adding +0 makes it a
      // plain 0 and keeps not-a-numbers as they are.
      table[3][c] = energy * V * CriticalPressure + 0.0;
      table[4][c] = helmholtz * V * T * CriticalPressure / CriticalTemperature + 0.0;
      table[5][c] =
          (CriticalTemperature * energy / T + pressure) * V * T * CriticalPressure / CriticalTemperature + 0.0;
      table[6][c] = (CriticalTemperature * energy / T - helmholtz) * V * CriticalPressure / CriticalTemperature + 0.0;
    }
  } else {
    // No coexistence: the pressure that divides dense from dilute fluid.
    table[0][0] = std::pow(10.0, DividingSlope / T + DividingIntercept);
  }
  return table;
}

Coexistence coexistence(const CoexistenceTable& table) {
  const auto phase = [&](int c) {
    return SaturatedPhase{table[1][c], table[2][c], table[3][c], table[4][c], table[5][c], table[6][c]};
  };
  return Coexistence{table[0][0], table[0][1], phase(0), phase(1)};
}

}  // namespace Globals
