#include "core/properties/Thermodynamics.h"

#include <cmath>
#include <limits>

#include "core/eos/Coexistence.h"
#include "core/eos/Evaluation.h"
#include "core/eos/Globals.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/StateVerdict.h"

namespace Thermodynamics {

std::int64_t phaseChoice(double T, double P) {
  const double dividing = Globals::coexistence(T).P;
  return P > dividing ? 0 : 1;
}

std::int64_t IsobarPhaseChoice::at(double T) {
  if (T >= SaturationTemperature::LowestTemperature && T < Globals::Constants::CriticalTemperature) {
    if (!looked_) {
      saturation_ = SaturationTemperature::at(P_);
      looked_ = true;
    }
    if (saturation_ && std::fabs(T - *saturation_) > SaturationBand * *saturation_) return T < *saturation_ ? 0 : 1;
  }
  return phaseChoice(T, P_);
}

Result evaluate(double T, double P) {
  Result s;
  s.side = phaseChoice(T, P);
  s.V = Globals::Volume(T, P, s.side);
  if (!(s.V > 0.0)) return s;
  // The root must be a state of water, by the rule every front end applies.
  if (!StateVerdict::isState(T, s.V, Globals::Evaluation(Globals::Levelt_Sengers(0, T, s.V)))) return s;
  s.solved = true;

  const auto property = [](std::int64_t selector, double t, double v) {
    return Globals::Evaluation(Globals::Levelt_Sengers(selector, t, v)).value;
  };
  s.U = property(2, T, s.V);
  s.H = property(4, T, s.V);
  s.A = property(3, T, s.V);
  s.mu = property(1, T, s.V);
  s.S = property(5, T, s.V);

  // Cv: the internal energy at the same molar volume, one step away.
  const double dT = s.side == 0 ? -DerivativeStep : DerivativeStep;
  const double U1 = property(2, T + dT, s.V);
  s.Cv = std::fabs((U1 - s.U) / dT);

  // Cp: the enthalpy at the same pressure, the molar volume following the
  // temperature on the same side.
  const double shifted = s.side == 0 ? T - DerivativeStep : T + DerivativeStep;
  const double shiftedV = Globals::Volume(shifted, P, s.side);
  if (shiftedV > 0.0) {
    s.Cp = std::fabs(s.H - property(4, shifted, shiftedV)) / DerivativeStep;
    s.cpSolved = true;
  } else {
    s.Cp = std::numeric_limits<double>::quiet_NaN();
  }
  return s;
}

}  // namespace Thermodynamics
