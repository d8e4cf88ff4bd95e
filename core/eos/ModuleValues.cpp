// The values the windows hand on to each other, set at start-up.
#include "core/eos/Globals.h"

namespace Globals {

std::array<double, 4> MolarVolumes = {0.0, 0.0, 0.0, 0.0};
double TempKelvin = 0.0;
double PresMPa = 0.0;

}  // namespace Globals
