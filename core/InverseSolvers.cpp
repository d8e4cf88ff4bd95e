// The two inverse questions: temperature from pressure and molar volume, and
// molar volume from temperature and pressure (the searches are in Internal.h).
#include "core/Globals.h"
#include "core/Internal.h"

namespace Globals {

double Temperature(double P, double V) { return Internal::temperatureSearch(Internal::evaluateWithSlopes, P, V); }

double Volume(double T, double P, std::int64_t phase) {
  return Internal::volumeSearch(Internal::evaluateWithSlopes, T, P, phase);
}

}  // namespace Globals
