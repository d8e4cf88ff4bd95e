// The two inverse questions: temperature from pressure and molar volume, and
// molar volume from temperature and pressure, by one damped secant search.
#include <cmath>

#include "core/Constants.h"
#include "core/Globals.h"
#include "core/Internal.h"

namespace Globals {

namespace {
constexpr double TemperatureStart = Constants::CriticalTemperature;
constexpr double TemperatureSecondOffset = 1.0;
constexpr double LiquidStart = 30.0;       // cm3/mol, phase 0 default
constexpr double VapourStart = 100.0;      // cm3/mol, phase 1 default
constexpr double CoexistenceOffset = 1.0;  // cm3/mol into the wanted phase
constexpr double VolumeSecondOffset = 0.1;

// The search ends on a small relative step. A secant through a point with a
// huge residual (the equation far outside its range) takes such a step far
// from any root: Temperature(0, 90) would stop at 331.6 K, where the pressure
// is 80.8 MPa. A root is therefore accepted only when it reproduces the
// pressure asked for; genuine roots do so to about 1e-9 and better.
constexpr double PressureResidualTolerance = 1e-6;  // relative to max(|P|, 1 MPa)

double acceptedRoot(const Internal::SecantOutcome& outcome, double P) {
  const double scale = std::fmax(std::fabs(P), 1.0);
  return std::fabs(outcome.residual) <= PressureResidualTolerance * scale ? outcome.root : 0.0;
}
}  // namespace

double Temperature(double P, double V) {
  const auto residual = [P, V](double T) { return P - Levelt_Sengers(0, T, V)[0]; };
  return acceptedRoot(Internal::dampedSecant(residual, TemperatureStart, TemperatureStart + TemperatureSecondOffset),
                      P);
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
  return acceptedRoot(Internal::dampedSecant(residual, x0, x0 - VolumeSecondOffset), P);
}

}  // namespace Globals
