// The two inverse questions: temperature from pressure and molar volume, and
// molar volume from temperature and pressure (the searches are in detail/Internal.h).
#include "core/eos/Globals.h"
#include "core/eos/Searches.h"
#include "core/eos/detail/Internal.h"

namespace Globals {

double Temperature(double P, double V) { return Internal::temperatureSearch(Internal::evaluateWithSlopes, P, V); }

double Volume(double T, double P, std::int64_t phase) {
  return Internal::volumeSearch(Internal::evaluateWithSlopes, T, P, phase);
}

SolvedVolume volumeWithEvaluation(double T, double P, std::int64_t phase) noexcept {
  // The slopes change nothing in the array an evaluation returns, so the
  // last one of the search is the evaluation at its last point.
  double lastV = NAN;
  PropertyArray last{};
  const auto recording = [&](double t, double v, PressureSlopes* slopes) noexcept {
    last = Internal::evaluateWithSlopes(t, v, slopes);
    lastV = v;
    return last;
  };
  SolvedVolume out;
  out.V = Internal::volumeSearch(recording, T, P, phase);
  if (out.V > 0.0) out.atRoot = lastV == out.V ? last : Internal::evaluate(0, T, out.V, nullptr);
  return out;
}

}  // namespace Globals
