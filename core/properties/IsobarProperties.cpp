/*
 * Samples one property along an isobar, from the higher of lowerTemperature and 630 K up to 700 K.
 * The temperatures are an even grid plus points crowding in on the saturation temperature, or else
 * on the pseudocritical temperature. Each one is solved as a (P, T) state through
 * InputPair::solve, and valueOf then reads the property from it. When a saturation temperature
 * exists, the samples split into a liquid branch below it and a vapour branch above it.
 */
#include "core/properties/IsobarProperties.h"

#include <algorithm>
#include <cmath>

#include "core/eos/Constants.h"
#include "core/properties/InputPair.h"
#include "core/properties/Pseudocritical.h"
#include "core/properties/SaturationTemperature.h"
#include "core/properties/Transport.h"

namespace IsobarProperties {

namespace {

using Globals::Constants::MolarMass;

constexpr int EqualSteps = 240;
// Closing in on a temperature: distances from it in equal ratios, 8 to a
// decade, from 5 K down to 1e-6 K.
constexpr int StepsPerDecade = 8;
constexpr double Widest = 5.0;      // K
constexpr double Narrowest = 1e-6;  // K

void closeInOn(double T0, std::vector<double>& temperatures) {
  // The ratio is about 0.750, so d runs 5, 3.75, 2.81 K and so on; because the products
  // accumulate, the last distance only approximately reaches 1e-6 K.
  const double ratio = std::pow(10.0, -1.0 / StepsPerDecade);
  for (double d = Widest; d >= Narrowest; d *= ratio) {
    temperatures.push_back(T0 - d);
    temperatures.push_back(T0 + d);
  }
}

// A failed solve or a non-finite property drops this temperature without ending the curve.
std::optional<Sample> sampleAt(double P, double T, Property property) {
  const InputPair::Result r =
      InputPair::solve({InputPair::Quantity::Pressure, P}, {InputPair::Quantity::Temperature, T});
  if (r.status != InputPair::Status::Ok) return std::nullopt;
  const double v = valueOf(r.state, property);
  if (!std::isfinite(v)) return std::nullopt;
  return Sample{T, v};
}

}  // namespace

double valueOf(const Globals::ThermodynamicState& s, Property property) {
  // Every property needs the state's exact derivatives, and transport values also need an
  // applicable, solved model; otherwise the result is NaN, which sampleAt turns into no sample.
  if (!s.derivativesExact) return NAN;
  switch (property) {
    case Property::Cp:
      // Dividing the molar Cp by the molar mass gives it per unit mass.
      return s.Cp / MolarMass;
    case Property::SpeedOfSound:
      return s.w;
    case Property::Compressibility:
      return s.kappaT;
    case Property::ThermalConductivity:
    case Property::Viscosity:
    case Property::Prandtl:
      break;
  }
  const Transport::Properties t = Transport::of(s);
  if (!t.applicable || !t.solved) return NAN;
  return property == Property::ThermalConductivity ? t.thermalConductivity
         : property == Property::Viscosity         ? t.viscosity
                                                   : t.prandtl;
}

Isobar along(double P, Property property, double lowerTemperature) {
  Isobar isobar;
  isobar.P = P;
  const double low = std::max(lowerTemperature, InputPair::MinTemperature);
  const double high = InputPair::MaxTemperature;
  // A non-positive or non-finite P, or an empty range, returns the isobar with no branches.
  if (!(P > 0.0) || !std::isfinite(P) || !(low < high)) return isobar;
  std::vector<double> temperatures;
  for (int i = 0; i <= EqualSteps; ++i) temperatures.push_back(low + (high - low) * i / EqualSteps);
  isobar.saturationTemperature = SaturationTemperature::at(P);
  std::optional<double> peak;
  if (isobar.saturationTemperature)
    closeInOn(*isobar.saturationTemperature, temperatures);
  else if ((peak = Pseudocritical::temperature(P)))
    closeInOn(*peak, temperatures);
  std::sort(temperatures.begin(), temperatures.end());
  // Sorting merges the close-in points into the grid; unique removes only temperatures that are
  // exactly equal.
  temperatures.erase(std::unique(temperatures.begin(), temperatures.end()), temperatures.end());

  isobar.branches.resize(isobar.saturationTemperature ? 2 : 1);
  for (double T : temperatures) {
    // Close-in points can fall outside the range, such as Ts - 5 K when Ts lies near 632 K.
    if (T < low || T > high) continue;
    // On the coexistence curve itself both phases share P and T.
    if (isobar.saturationTemperature && T == *isobar.saturationTemperature) continue;
    const std::optional<Sample> s = sampleAt(P, T, property);
    if (!s) continue;
    // With no saturation temperature there is only one branch, and every sample goes to branch 0.
    const bool vapour = isobar.saturationTemperature && T > *isobar.saturationTemperature;
    isobar.branches[vapour ? 1 : 0].push_back(*s);
  }
  // peak is set only when P has no saturation temperature, so this extra sample exists only then,
  // and only inside the range.
  if (peak && *peak >= low && *peak <= high) isobar.atCpMaximum = sampleAt(P, *peak, property);
  return isobar;
}

}  // namespace IsobarProperties
