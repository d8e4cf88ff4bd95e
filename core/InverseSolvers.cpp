// The two inverse questions: temperature from pressure and molar volume, and
// molar volume from temperature and pressure, by one damped secant search.
#include "core/Constants.h"
#include "core/Globals.h"
#include "core/Internal.h"

namespace Globals {

namespace {
constexpr double TemperatureStart = Constants::CriticalTemperature;
constexpr double TemperatureSecondOffset = 1.0;
constexpr double LiquidStart = 30.0;      // cm3/mol, phase 0 default
constexpr double VapourStart = 100.0;     // cm3/mol, phase 1 default
constexpr double CoexistenceOffset = 1.0;  // cm3/mol into the wanted phase
constexpr double VolumeSecondOffset = 0.1;
}  // namespace

double Temperature(double P, double V) {
  const auto residual = [P, V](double T) { return P - Levelt_Sengers(0, T, V)[0]; };
  return Internal::dampedSecant(residual, TemperatureStart, TemperatureStart + TemperatureSecondOffset).root;
}

double Volume(double T, double P, std::int64_t phase) {
  double x0 = phase == 0 ? LiquidStart : VapourStart;
  // Below the critical temperature the critical isochore lies inside the
  // two-phase band; start just beyond the coexisting volume of the wanted side.
  const PropertyArray probe = Levelt_Sengers(0, T, Constants::CriticalMolarVolume);
  if (probe[2] == 1.0 || probe[2] == -1.0) {
    if (phase == 0 && probe[3] > 0.0) x0 = Constants::MolarFactor / probe[3] - CoexistenceOffset;
    if (phase == 1 && probe[4] > 0.0) x0 = Constants::MolarFactor / probe[4] + CoexistenceOffset;
  }
  const auto residual = [P, T](double V) { return P - Levelt_Sengers(0, T, V)[0]; };
  return Internal::dampedSecant(residual, x0, x0 - VolumeSecondOffset).root;
}

}  // namespace Globals
