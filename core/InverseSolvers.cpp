// The two inverse questions: temperature from pressure and molar volume, and
// molar volume from temperature and pressure (the searches are in Internal.h).
#include "core/Globals.h"
#include "core/Internal.h"

namespace Globals {

double Temperature(double P, double V) { return Internal::temperatureSearch(Internal::evaluateWithSlopes, P, V); }

double Volume(double T, double P, std::int64_t phase) {
  return Internal::volumeSearch(Internal::evaluateWithSlopes, T, P, phase);
}

namespace Internal {

SolvedVolume volumeWithEvaluation(double T, double P, std::int64_t phase) noexcept {
  // The slopes change nothing in the array an evaluation returns, so the
  // last one of the search is the evaluation at its last point.
  double lastV = NAN;
  PropertyArray last{};
  const auto recording = [&](double t, double v, PressureSlopes* slopes) noexcept {
    last = evaluateWithSlopes(t, v, slopes);
    lastV = v;
    return last;
  };
  SolvedVolume out;
  out.V = volumeSearch(recording, T, P, phase);
  if (out.V > 0.0) out.atRoot = lastV == out.V ? last : evaluate(0, T, out.V, nullptr);
  return out;
}

}  // namespace Internal

}  // namespace Globals
